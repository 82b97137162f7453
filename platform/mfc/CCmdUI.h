#pragma once

#include "mfc/CString.h"
#include "win32/WindowTypes.h"

class CCmdTarget;

// The user-interface state of one command, set by its update handler. This class keeps the state
// the handler leaves (enabled unless told otherwise); menu items, toolbar buttons and status
// panes derive from it to show that state as well.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCTSTR text);

    // Runs the update handler of m_nID along the target's route. When the route has none and
    // disableIfNoHandler is set, the command is enabled exactly when the route has a handler.
    void DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    bool IsEnabled() const { return enabled_; }
    int GetCheck() const { return check_; }
    bool IsRadio() const { return radio_; }
    const CString& GetText() const { return text_; }

    UINT m_nID;
    BOOL m_bEnableChanged = FALSE;

private:
    bool enabled_ = true;
    int check_ = 0;
    bool radio_ = false;
    CString text_;
};

// The one way a command is invoked (menus, accelerators, toolbars, context menus, WM_COMMAND):
// its update handler runs first with a test CCmdUI, and the command runs only when that leaves it
// enabled; a command without a handler on the route is disabled. TRUE when the command ran.
BOOL ExecuteCommand(CCmdTarget& route, UINT id);
// The same test without running the command.
BOOL IsCommandEnabled(CCmdTarget& route, UINT id);
