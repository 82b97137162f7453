/*
 * Loads a message's texts when the request is built, so showing it later, with or without pausing
 * a document first, uses only the stored strings.
 */
#include "document/MessageRequest.h"

#include "document/TavDoc.h"
#include "mfc/StringTable.h"
#include "services/MessageBoxService.h"

CMessageRequest::CMessageRequest(UINT textId, UINT captionId, UINT style)
    : text(LoadString(textId)), caption(LoadString(captionId)), style(style)
{
}

// A null caption becomes an empty one.
CMessageRequest::CMessageRequest(UINT textId, const char* caption, UINT style)
    : text(LoadString(textId)), caption(caption != nullptr ? caption : ""), style(style)
{
}

int CMessageRequest::Show() const
{
    return ShowMessageBox(text, caption, style);
}

int CMessageRequest::ShowPausing(CTavDoc* document) const
{
    if (document != nullptr) {
        document->PauseFor(500);
    }
    return Show();
}
