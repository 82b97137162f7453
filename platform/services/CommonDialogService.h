#pragma once

#include "win32/ServiceSlot.h"
#include "win32/WinTypes.h"

#include <optional>
#include <string>

// A font as the font dialog offers and returns it.
struct FontChoice {
    std::string face;
    int pointSizeTenths = 100;
    bool bold = false;
};

// The common font and colour dialogs. The Qt dialogs are the default; a test installs a
// scripted one with ScopedCommonDialogService.
class CommonDialogService {
public:
    virtual ~CommonDialogService() = default;
    // The chosen font, nothing when cancelled.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
    // The chosen colour (0x00BBGGRR), nothing when cancelled.
    virtual std::optional<DWORD> ChooseColor(DWORD initial) = 0;
};

ServiceSlot<CommonDialogService>& CommonDialogServiceSlot();

class ScopedCommonDialogService : public ScopedService<CommonDialogService> {
public:
    explicit ScopedCommonDialogService(CommonDialogService& service) : ScopedService(CommonDialogServiceSlot(), service) {}
};

inline CommonDialogService& CommonDialogs()
{
    return *CommonDialogServiceSlot().Get();
}
