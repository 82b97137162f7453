#pragma once

#include "mfc/CFrameWnd.h"
#include "win32/WindowPlacement.h"

#include <QPointer>

class CMDIFrameWnd;
class NormalRectSubWindow;
class QMdiSubWindow;

// A child frame of the MDI main window: a subwindow of its client holding a small main window,
// so that it can carry a toolbar of its own, whose central widget is the view. It keeps its
// normal rectangle itself, so its placement answers while it is minimised or maximised.
class CMDIChildWnd : public CFrameWnd {
public:
    DECLARE_MESSAGE_MAP()

    // Builds the frame, hidden, with the view the context makes for the context's document;
    // resourceId names the menu and keys shown while the frame is active.
    virtual BOOL LoadFrame(UINT resourceId, CMDIFrameWnd* mainFrame, CCreateContext* context);

    CMDIFrameWnd* GetMDIFrame() const;
    UINT GetMenuId() const { return resourceId_; }
    void MDIActivate();

    // The normal rectangle in the MDI client's coordinates and the show state (1 normal,
    // 2 minimised, 3 maximised).
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    // Takes the normal rectangle, brought inside the MDI client, and shows the frame in the
    // placement's state.
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    // The rectangle moved inside the MDI client's area, and shrunk only where it is larger.
    RECT KeepInsideClient(const RECT& rect) const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    void ActivateFrame(int showCmd = -1) override;

protected:
    void PostNcDestroy() override;

private:
    QMdiSubWindow* SubWindow() const;

    UINT resourceId_ = 0;
    HWND mainFrame_ = nullptr;
    QPointer<NormalRectSubWindow> normal_;
};
