#pragma once

#include "mfc/GdiTypes.h"

class CWnd;

// Flags of the colour dialog: start on the given colour, open fully; the help button has no
// counterpart in the dialog shown here.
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
    DWORD flags_;
};
