#pragma once

#include "mfc/GdiTypes.h"

class CWnd;

// Flags of the colour dialog. The full view and the help button have no counterpart in the
// dialog shown here; the flags are taken and ignored.
constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;
constexpr DWORD CC_SHOWHELP = 0x0008;

// The system colour dialog through the colour-dialog service, starting from the given colour.
class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    // IDOK with the chosen colour, IDCANCEL when the user kept the old one.
    int DoModal();
    COLORREF GetColor() const { return color_; }

private:
    COLORREF color_;
    CWnd* parent_;
};
