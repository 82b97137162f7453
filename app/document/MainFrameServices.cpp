/*
 * Reaches the frame's services through the application's main window, and shows message boxes
 * through them or, without such a frame, directly from a CMessageRequest.
 */
#include "document/MainFrameServices.h"

#include "document/MessageRequest.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"

MainFrameServices* GetMainFrameServices()
{
    // Null also when the main window exists but does not implement the interface.
    return dynamic_cast<MainFrameServices*>(AfxGetMainWnd());
}

int ShowFrameMessage(UINT textId, UINT captionId, UINT style)
{
    if (MainFrameServices* frame = GetMainFrameServices()) {
        return frame->ShowMessage(textId, captionId, style);
    }
    return CMessageRequest(textId, captionId, style).Show();
}

int ShowFrameMessageText(UINT textId, const char* caption, UINT style)
{
    if (MainFrameServices* frame = GetMainFrameServices()) {
        return frame->ShowMessageText(textId, caption, style);
    }
    return CMessageRequest(textId, caption, style).Show();
}
