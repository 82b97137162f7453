/*
 * Keeps each state change in the base class and then puts it on the QAction, which must outlive
 * this object; a radio mark goes through SetCheck and so shows as an ordinary check.
 */
#include "mfc/ActionCmdUI.h"

#include <QAction>

void ActionCmdUI::Enable(BOOL on)
{
    CCmdUI::Enable(on);
    action_.setEnabled(on != FALSE);
}

void ActionCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    action_.setCheckable(true);
    action_.setChecked(check != 0);
}

void ActionCmdUI::SetRadio(BOOL on)
{
    CCmdUI::SetRadio(on);
    SetCheck(on != FALSE ? 1 : 0);
}

void ActionCmdUI::SetText(LPCTSTR text)
{
    CCmdUI::SetText(text);
    action_.setText(QString::fromUtf8(text != nullptr ? text : ""));
}
