#include "mfc/CColorDialog.h"

#include "mfc/CWnd.h"
#include "services/ColorDialogService.h"
#include "win32/MessageBoxStyles.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD /*flags*/, CWnd* parent) : color_(initial), parent_(parent) {}

int CColorDialog::DoModal()
{
    QWidget* owner = parent_ != nullptr ? parent_->Widget() : nullptr;
    return ColorDialogServiceSlot().Get()->Choose(color_, owner) ? IDOK : IDCANCEL;
}
