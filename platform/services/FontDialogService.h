#pragma once

#include "win32/ServiceSlot.h"

#include <QFont>

// The font dialog for screen fonts. The Qt dialog is the default; a test installs a scripted one
// for its scope with ScopedFontDialogService.
class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    // Shows the dialog starting from `font`; true with the chosen font in it on OK.
    virtual bool Choose(QFont& font) = 0;
};

ServiceSlot<FontDialogService>& FontDialogServiceSlot();

class ScopedFontDialogService : public ScopedService<FontDialogService> {
public:
    explicit ScopedFontDialogService(FontDialogService& service) : ScopedService(FontDialogServiceSlot(), service) {}
};

inline FontDialogService& FontDialog()
{
    return *FontDialogServiceSlot().Get();
}
