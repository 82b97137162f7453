/*
 * Turns the flags into a request for ChooseColor and keeps the answer; cancelling leaves color_
 * unchanged.
 */
#include "mfc/CColorDialog.h"

#include "services/ColorDialogService.h"
#include "win32/MessageBoxStyles.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* /*parent*/) : color_(initial), flags_(flags) {}

int CColorDialog::DoModal()
{
    ColorDialogRequest request;
    // Without CC_RGBINIT the constructor's colour is not passed on, though GetColor still returns
    // it after a cancel.
    if ((flags_ & CC_RGBINIT) != 0) {
        request.initial = color_;
    }
    request.fullOpen = (flags_ & CC_FULLOPEN) != 0;
    const std::optional<DWORD> chosen = ChooseColor(request);
    if (!chosen) {
        return IDCANCEL;
    }
    color_ = *chosen;
    return IDOK;
}
