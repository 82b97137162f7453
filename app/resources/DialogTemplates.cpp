#include "resources/DialogTemplates.h"

#include "mfc/DialogTemplate.h"
#include "resources/DialogIds.h"

#include <iterator>

namespace {

constexpr const char* kDialogFont = "MS Sans Serif";

const DialogItemTemplate kBeamInfoItems[] = {
    {IDC_BEAM_INFO_TEXT, DialogControlKind::Static, "", 7, 7, 172, 24},
};

const DialogTemplate kTemplates[] = {
    {IDD_BEAM_INFO, "Beam Information!", 186, 38, kDialogFont, 8, kBeamInfoItems, std::size(kBeamInfoItems)},
};

} // namespace

void InstallDialogTemplates()
{
    SetDialogTemplates(kTemplates, std::size(kTemplates));
}
