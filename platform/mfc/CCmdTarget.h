#pragma once

#include "mfc/CObject.h"
#include "mfc/MessageMap.h"
#include "win32/WindowTypes.h"

// Codes of OnCmdMsg besides the control notifications: a command runs, or its user-interface
// state is asked for (extra is then the CCmdUI).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Asked through OnCmdMsg(id, CN_COMMAND, &query): set when a handler exists, which then does
// not run.
struct CommandHandlerQuery {
    bool found = false;
};

// An object that receives commands: its class's message map, chained to its base classes' maps,
// binds command ids, update handlers, private messages and control notifications to members.
class CCmdTarget : public CObject {
public:
    static const MessageMap& ClassMessageMap();
    virtual const MessageMap& GetMessageMap() const { return ClassMessageMap(); }

    // Looks (id, code) up along this object's maps: CN_COMMAND runs the command (or answers a
    // CommandHandlerQuery), CN_UPDATE_COMMAND_UI runs the update handler with extra as its
    // CCmdUI, any other code runs the notification handler of control id. TRUE when handled.
    // Classes that route commands further (frames, views) extend it.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

protected:
    // Runs the map's handler of a private message; FALSE when the maps have none.
    BOOL OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};
