#pragma once

#include "mfc/CGdiObject.h"
#include "text/FontMapping.h"

#include <memory>

// A font made from a logical description; see ResolveFont for the mapping and its failures.
class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // The description the font was made from; FALSE before creation.
    BOOL GetLogFont(LOGFONT* logFont) const;
    // The font for widgets (list controls, edits); a default font before creation.
    QFont ToQFont() const;
    const std::shared_ptr<const ResolvedFont>& Resolved() const { return resolved_; }

protected:
    bool IsCreated() const override { return resolved_ != nullptr; }
    void Release() override { resolved_.reset(); }

private:
    std::shared_ptr<const ResolvedFont> resolved_;
};
