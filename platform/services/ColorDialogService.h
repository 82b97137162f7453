#pragma once

#include "win32/ServiceSlot.h"
#include "win32/WinTypes.h"

#include <optional>

// How the colour dialog opens: on a given colour (fully open, with help) or on black with the
// default layout.
struct ColorDialogRequest {
    std::optional<DWORD> initial; // a COLORREF 0x00BBGGRR
    bool fullOpen = false;
};

// The system colour dialog. The Qt dialog is the default; a test installs a scripted one with
// ScopedColorDialogService.
class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // The chosen COLORREF, or nothing when the dialog was cancelled.
    virtual std::optional<DWORD> ChooseColor(const ColorDialogRequest& request) = 0;
};

ServiceSlot<ColorDialogService>& ColorDialogServiceSlot();

class ScopedColorDialogService : public ScopedService<ColorDialogService> {
public:
    explicit ScopedColorDialogService(ColorDialogService& service) : ScopedService(ColorDialogServiceSlot(), service) {}
};

inline std::optional<DWORD> ChooseColor(const ColorDialogRequest& request)
{
    return ColorDialogServiceSlot().Get()->ChooseColor(request);
}
