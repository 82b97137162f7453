/*
 * Records a command's state and works it out by sending an update request along the target's
 * route. ExecuteCommand relies on IsCommandEnabled, which uses a temporary CCmdUI, so the test
 * changes no visible item.
 */
#include "mfc/CCmdUI.h"

#include "mfc/CCmdTarget.h"

void CCmdUI::Enable(BOOL on)
{
    enabled_ = on != FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    check_ = check;
}

void CCmdUI::SetRadio(BOOL on)
{
    radio_ = on != FALSE;
    check_ = on != FALSE ? 1 : 0;
}

void CCmdUI::SetText(LPCTSTR text)
{
    text_ = text != nullptr ? text : "";
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Cleared first so that it reports only Enable calls made during this update; a handler that
    // called Enable but returned FALSE keeps its choice.
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // A target that takes the command without a map entry answers TRUE to the query.
        CommandHandlerQuery query;
        const BOOL answered = target->OnCmdMsg(m_nID, CN_COMMAND, &query);
        Enable(answered || query.found ? TRUE : FALSE);
    }
}

BOOL IsCommandEnabled(CCmdTarget& route, UINT id)
{
    CCmdUI state(id);
    // The state starts enabled, so an update handler that never calls Enable leaves the command
    // available.
    state.DoUpdate(&route, TRUE);
    return state.IsEnabled() ? TRUE : FALSE;
}

BOOL ExecuteCommand(CCmdTarget& route, UINT id)
{
    if (!IsCommandEnabled(route, id)) {
        return FALSE;
    }
    return route.OnCmdMsg(id, CN_COMMAND, nullptr);
}
