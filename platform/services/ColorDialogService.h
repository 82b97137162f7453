#pragma once

#include "win32/ServiceSlot.h"
#include "win32/WinTypes.h"

class QWidget;

// Every colour dialog of the program goes through the installed service. The Qt dialog is the
// default; a test installs a scripted one for its scope with ScopedColorDialogService.
class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // Shows a modal colour dialog starting from `color` (0x00BBGGRR); true with the chosen colour
    // in `color` when the user took one, false (and `color` unchanged) when he cancelled.
    virtual bool Choose(DWORD& color, QWidget* parent) = 0;
};

ServiceSlot<ColorDialogService>& ColorDialogServiceSlot();

class ScopedColorDialogService : public ScopedService<ColorDialogService> {
public:
    explicit ScopedColorDialogService(ColorDialogService& service) : ScopedService(ColorDialogServiceSlot(), service) {}
};
