#include "document/MainFrameServices.h"

#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/StringTable.h"
#include "services/MessageBoxService.h"

MainFrameServices* GetMainFrameServices()
{
    return dynamic_cast<MainFrameServices*>(AfxGetMainWnd());
}

int ShowFrameMessage(UINT textId, UINT captionId, UINT style)
{
    if (MainFrameServices* frame = GetMainFrameServices()) {
        return frame->ShowMessage(textId, captionId, style);
    }
    return ShowMessageBox(LoadString(textId), LoadString(captionId), style);
}

int ShowFrameMessageText(UINT textId, const char* caption, UINT style)
{
    if (MainFrameServices* frame = GetMainFrameServices()) {
        return frame->ShowMessageText(textId, caption, style);
    }
    return ShowMessageBox(LoadString(textId), caption, style);
}
