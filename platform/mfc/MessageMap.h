#pragma once

#include "win32/WindowTypes.h"

#include <functional>
#include <utility>
#include <vector>

class CCmdTarget;
class CCmdUI;

// One class's table of handlers, chained to the table of its base class. Built once, on first
// use, by MessageMapBuilder; looked up by CCmdTarget.
struct MessageMapEntry {
    enum class Kind { Command, UpdateUI, Message };
    Kind kind;
    UINT id;   // command or control id; the message number for Kind::Message
    int code;  // notification code (CN_COMMAND for commands and clicks)
    // Runs the member on the target (of the builder's class); wParam and lParam are the message's.
    std::function<LRESULT(CCmdTarget&, WPARAM, LPARAM, void*)> handler;
};

struct MessageMap {
    const MessageMap* base;
    std::vector<MessageMapEntry> entries;

    // The first entry along the chain, own entries before the base's.
    const MessageMapEntry* Find(MessageMapEntry::Kind kind, UINT id, int code) const;
};

// Declares the class's map, in a public section of every class below CCmdTarget that has one;
// the class defines ClassMessageMap with a MessageMapBuilder.
#define DECLARE_MESSAGE_MAP()                                                                               \
    static const MessageMap& ClassMessageMap();                                                               \
    const MessageMap& GetMessageMap() const override { return ClassMessageMap(); }

// The typed builder, used the same way in every class:
//
//   const MessageMap& CMyDlg::ClassMessageMap()
//   {
//       static const MessageMap map = MessageMapBuilder<CMyDlg, CDialog>()
//           .OnCommand(ID_SOMETHING, &CMyDlg::OnSomething)
//           .OnUpdateCommandUI(ID_SOMETHING, &CMyDlg::OnUpdateSomething)
//           .OnNotify(IDC_EDIT, EN_CHANGE, &CMyDlg::OnChangeEdit)
//           .OnMessage(UM_SOMETHING, &CMyDlg::OnSomethingMessage)
//           .Build();
//       return map;
//   }
template <typename Class, typename Base>
class MessageMapBuilder {
public:
    MessageMapBuilder() : map_{&Base::ClassMessageMap(), {}} {}

    // A command (menu, accelerator, toolbar, WM_COMMAND) or a button's click.
    MessageMapBuilder& OnCommand(UINT id, void (Class::*member)())
    {
        return Add(MessageMapEntry::Kind::Command, id, 0, [member](CCmdTarget& target, WPARAM, LPARAM, void*) {
            (static_cast<Class&>(target).*member)();
            return LRESULT{0};
        });
    }

    // Each command of first..last, handed its id.
    MessageMapBuilder& OnCommandRange(UINT first, UINT last, void (Class::*member)(UINT))
    {
        for (UINT id = first; id <= last; ++id) {
            Add(MessageMapEntry::Kind::Command, id, 0, [member, id](CCmdTarget& target, WPARAM, LPARAM, void*) {
                (static_cast<Class&>(target).*member)(id);
                return LRESULT{0};
            });
        }
        return *this;
    }

    MessageMapBuilder& OnUpdateCommandUIRange(UINT first, UINT last, void (Class::*member)(CCmdUI*))
    {
        for (UINT id = first; id <= last; ++id) {
            OnUpdateCommandUI(id, member);
        }
        return *this;
    }

    MessageMapBuilder& OnUpdateCommandUI(UINT id, void (Class::*member)(CCmdUI*))
    {
        return Add(MessageMapEntry::Kind::UpdateUI, id, 0, [member](CCmdTarget& target, WPARAM, LPARAM, void* extra) {
            (static_cast<Class&>(target).*member)(static_cast<CCmdUI*>(extra));
            return LRESULT{0};
        });
    }

    // A control's notification (EN_CHANGE, EN_KILLFOCUS, CBN_SELCHANGE, BN_CLICKED, ...).
    MessageMapBuilder& OnNotify(UINT controlId, WORD code, void (Class::*member)())
    {
        return Add(MessageMapEntry::Kind::Command, controlId, code,
                   [member](CCmdTarget& target, WPARAM, LPARAM, void*) {
                       (static_cast<Class&>(target).*member)();
                       return LRESULT{0};
                   });
    }

    // A private message (UM_*), sent or posted to the window.
    MessageMapBuilder& OnMessage(UINT message, LRESULT (Class::*member)(WPARAM, LPARAM))
    {
        return Add(MessageMapEntry::Kind::Message, message, 0,
                   [member](CCmdTarget& target, WPARAM wParam, LPARAM lParam, void*) {
                       return (static_cast<Class&>(target).*member)(wParam, lParam);
                   });
    }

    MessageMap Build() { return std::move(map_); }

private:
    template <typename Handler>
    MessageMapBuilder& Add(MessageMapEntry::Kind kind, UINT id, int code, Handler handler)
    {
        map_.entries.push_back({kind, id, code, std::move(handler)});
        return *this;
    }

    MessageMap map_;
};
