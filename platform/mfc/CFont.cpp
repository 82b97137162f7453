/*
 * Holds one resolved font, created once from a LOGFONT and then handed out as its description or
 * as a QFont.
 */
#include "mfc/CFont.h"

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    // A created font is not replaced; DeleteObject must come first.
    if (resolved_ != nullptr || logFont == nullptr) {
        return FALSE;
    }
    resolved_ = ResolveFont(*logFont);
    return resolved_ != nullptr ? TRUE : FALSE;
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const
{
    if (resolved_ == nullptr || logFont == nullptr) {
        return FALSE;
    }
    *logFont = resolved_->logFont;
    return TRUE;
}

QFont CFont::ToQFont() const
{
    return resolved_ != nullptr ? resolved_->font : QFont();
}
