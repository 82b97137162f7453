/*
 * Sends commands and private messages through message maps and checks which handler runs, whether
 * the command's update handler lets it run, and how far along the route it travels. CommandWnd and
 * DerivedWnd count their runs in a map keyed by command id, so a test can see both that a handler
 * ran and that no other did. Invoke delivers one command in three ways, and the posted one runs
 * only once the event loop turns. CommandDoc sits behind a view that has no handlers of its own
 * and counts what reaches it.
 */
#include "mfc/CCmdUI.h"
#include "mfc/CDocument.h"
#include "mfc/CView.h"
#include "mfc/CWnd.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

enum : UINT { ID_HANDLED = 32001, ID_DISABLED = 32002, ID_UNHANDLED = 32003, ID_DERIVED = 32004, ID_STATE = 32005 };
constexpr UINT UM_PRIVATE = WM_USER + 77;

class CommandWnd : public CWnd {
public:
    DECLARE_MESSAGE_MAP()

    CommandWnd() { CreateWindowHandle(); }

    std::map<UINT, int> ran;
    std::vector<WPARAM> privateMessages;

    void OnHandled() { ++ran[ID_HANDLED]; }
    void OnDisabled() { ++ran[ID_DISABLED]; }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateState(CCmdUI* ui)
    {
        ui->SetRadio(TRUE);
        ui->SetText("&Decibel (dB)");
    }
    LRESULT OnPrivate(WPARAM wParam, LPARAM /*lParam*/)
    {
        privateMessages.push_back(wParam);
        // Differs from the 0 that an unhandled message returns, so the sender can tell that this
        // handler answered.
        return 7;
    }
};

const MessageMap& CommandWnd::ClassMessageMap()
{
    // Built on the first call and shared by all instances. The second template argument names the
    // class whose map is searched after this one.
    static const MessageMap map = MessageMapBuilder<CommandWnd, CWnd>()
                                      .OnCommand(ID_HANDLED, &CommandWnd::OnHandled)
                                      .OnCommand(ID_DISABLED, &CommandWnd::OnDisabled)
                                      .OnUpdateCommandUI(ID_DISABLED, &CommandWnd::OnUpdateDisabled)
                                      .OnUpdateCommandUI(ID_STATE, &CommandWnd::OnUpdateState)
                                      .OnMessage(UM_PRIVATE, &CommandWnd::OnPrivate)
                                      .Build();
    return map;
}

// Its own map first, then its base class's.
class DerivedWnd : public CommandWnd {
public:
    DECLARE_MESSAGE_MAP()

    void OnDerived() { ++ran[ID_DERIVED]; }
    // Counts under key 0, which is no command id, so that a run of this handler cannot be mistaken
    // for the base's OnDisabled, bound to the same command.
    void OnHandledHere() { ++ran[0]; }
};

const MessageMap& DerivedWnd::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<DerivedWnd, CommandWnd>()
                                      .OnCommand(ID_DERIVED, &DerivedWnd::OnDerived)
                                      .OnCommand(ID_DISABLED, &DerivedWnd::OnHandledHere)
                                      .Build();
    return map;
}

enum class Invocation { MenuOrAccelerator, Sent, Posted };

void Invoke(CWnd& window, UINT id, Invocation how)
{
    switch (how) {
    case Invocation::MenuOrAccelerator:
        ExecuteCommand(window, id);
        break;
    case Invocation::Sent:
        window.SendMessage(WM_COMMAND, id, 0);
        break;
    case Invocation::Posted:
        // In WM_COMMAND the high word is 1 for an accelerator and 0 for a menu item, so the id has
        // to be read from the low word alone.
        window.PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 1), 0);
        RunEventLoopFor(5);
        break;
    }
}

} // namespace

TEST(Commands, RunOnlyWhenTheirUpdateLeavesThemEnabledHoweverTheyArrive)
{
    struct Case {
        UINT id;
        int runs;
    };
    const Case cases[] = {{ID_HANDLED, 1}, {ID_DISABLED, 0}, {ID_UNHANDLED, 0}};
    for (const Invocation how : {Invocation::MenuOrAccelerator, Invocation::Sent, Invocation::Posted}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << " invocation " << static_cast<int>(how));
            // A new window for each case, so that no count carries over.
            CommandWnd window;
            Invoke(window, c.id, how);
            // Reading with [] adds a zero entry when nothing ran. A disabled command thus leaves
            // {32002: 0}, and the size is 1 for each row; a second entry would mean that another
            // handler ran. The size has to be checked after this line.
            EXPECT_EQ(window.ran[c.id], c.runs);
            EXPECT_EQ(window.ran.size(), 1u) << "nothing else ran";
        }
    }
}

TEST(Commands, UpdateStateFollowsTheHandlersOnTheRoute)
{
    CommandWnd window;
    EXPECT_TRUE(IsCommandEnabled(window, ID_HANDLED)) << "a handler without an update handler is enabled";
    EXPECT_FALSE(IsCommandEnabled(window, ID_DISABLED));
    EXPECT_FALSE(IsCommandEnabled(window, ID_UNHANDLED)) << "no handler on the route: disabled";

    // This id has an update handler but no command handler.
    CCmdUI state(ID_STATE);
    state.DoUpdate(&window, TRUE);
    EXPECT_TRUE(state.IsEnabled()) << "an update handler that does not disable leaves it enabled";
    EXPECT_TRUE(state.IsRadio());
    EXPECT_EQ(state.GetCheck(), 1);
    EXPECT_EQ(state.GetText(), "&Decibel (dB)");
    EXPECT_TRUE(window.ran.empty()) << "updating runs no command";
}

TEST(Commands, ADerivedClassMapComesBeforeItsBaseAndChainsToIt)
{
    DerivedWnd window;
    EXPECT_TRUE(ExecuteCommand(window, ID_DERIVED));
    EXPECT_TRUE(ExecuteCommand(window, ID_HANDLED)) << "found in the base class's map";
    // The derived map binds the command but no update handler, so the search for one goes on to
    // the base. Calling OnCmdMsg directly skips the update and runs the derived handler, which
    // counts under 0.
    EXPECT_FALSE(ExecuteCommand(window, ID_DISABLED)) << "the base's update handler still disables it";
    EXPECT_TRUE(window.OnCmdMsg(ID_DISABLED, CN_COMMAND, nullptr));
    EXPECT_EQ(window.ran, (std::map<UINT, int>{{0, 1}, {ID_HANDLED, 1}, {ID_DERIVED, 1}}));
}

TEST(Commands, PrivateMessagesReachTheirHandlerSentOrPosted)
{
    CommandWnd window;
    EXPECT_EQ(window.SendMessage(UM_PRIVATE, 3), 7);
    window.PostMessage(UM_PRIVATE, 4);
    EXPECT_EQ(window.privateMessages, (std::vector<WPARAM>{3}));
    RunEventLoopFor(5);
    EXPECT_EQ(window.privateMessages, (std::vector<WPARAM>{3, 4}));
    EXPECT_EQ(window.SendMessage(UM_PRIVATE + 1), 0) << "a message without a handler is dropped";
}

namespace {

class CommandDoc : public CDocument {
public:
    DECLARE_MESSAGE_MAP()

    int saved = 0;
    void OnSave() { ++saved; }
};

const MessageMap& CommandDoc::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CommandDoc, CDocument>().OnCommand(ID_HANDLED, &CommandDoc::OnSave).Build();
    return map;
}

class PlainView : public CView {
public:
    PlainView() { CreateWindowHandle(); }
};

} // namespace

TEST(Commands, AViewPassesWhatItDoesNotHandleToItsDocument)
{
    CommandDoc document;
    // The document is a local variable, so it must not delete itself when its last view goes.
    document.m_bAutoDelete = FALSE;
    auto* view = new PlainView;
    document.AddView(view);
    EXPECT_TRUE(ExecuteCommand(*view, ID_HANDLED));
    EXPECT_FALSE(ExecuteCommand(*view, ID_UNHANDLED));
    EXPECT_EQ(document.saved, 1);
    view->DestroyWindow();
}
