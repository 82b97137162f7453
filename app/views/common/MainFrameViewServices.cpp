/*
 * Casts the application's main window to the services interface, giving null when the window does
 * not implement it.
 */
#include "views/common/MainFrameViewServices.h"

#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"

MainFrameViewServices* GetMainFrameViewServices()
{
    return dynamic_cast<MainFrameViewServices*>(AfxGetMainWnd());
}
