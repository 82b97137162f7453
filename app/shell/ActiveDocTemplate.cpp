/*
 * Answers a hidden request without a path from the main frame's active document and leaves the
 * rest to CDocTemplate.
 */
#include "shell/ActiveDocTemplate.h"

#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"

CDocument* CActiveDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    if (path == nullptr) {
        if (!makeVisible) {
            auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
            if (CDocument* active = frame != nullptr ? frame->GetActiveDocument() : nullptr) {
                return active;
            }
        }
        // Also reached when a hidden request found no active document.
        makeVisible = TRUE;
    }
    return CDocTemplate::OpenDocumentFile(path, makeVisible);
}
