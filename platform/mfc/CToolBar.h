#pragma once

#include "mfc/CFrameWnd.h"

class QToolBar;

// A toolbar of a frame, built from a toolbar resource: one button per command, with the tool tip
// and status prompt of the command's string ("prompt\ntip"). A click sends the command to the
// frame as a WM_COMMAND; the buttons take their states at idle through the frame's route.
class CToolBar : public CWnd {
public:
    // Docked at the top of the frame, movable to any side.
    BOOL Create(CFrameWnd* frame, UINT id = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT resourceId);
    void OnUpdateCmdUI(CCmdTarget& target);

    QToolBar* ToolBar() const;
};
