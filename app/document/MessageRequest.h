#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CTavDoc;

// One message box to show: text, caption and style, the texts loaded from the string table.
class CMessageRequest {
public:
    CMessageRequest(UINT textId, UINT captionId, UINT style);
    CMessageRequest(UINT textId, const char* caption, UINT style);

    // Shows the box and answers the button pressed.
    int Show() const;
    // The same after pausing the document's collection, when there is a document.
    int ShowPausing(CTavDoc* document) const;

    CString text;
    CString caption;
    UINT style;
};
