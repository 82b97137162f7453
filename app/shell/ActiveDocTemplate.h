#pragma once

#include "mfc/CDocTemplate.h"

// The document template of every view kind. A request for a new hidden document (no path, not
// visible), as an automation client makes, gets the active document when there is one; any other
// request without a path makes a visible document.
class CActiveDocTemplate final : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;

    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
};
