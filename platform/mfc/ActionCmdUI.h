#pragma once

#include "mfc/CCmdUI.h"

class QAction;

// The state an update handler gives a menu item or a toolbar button, shown on its action.
class ActionCmdUI final : public CCmdUI {
public:
    ActionCmdUI(UINT id, QAction& action) : CCmdUI(id), action_(action) {}

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCTSTR text) override;

private:
    QAction& action_;
};
