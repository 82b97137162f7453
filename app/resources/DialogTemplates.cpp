#include "resources/DialogTemplates.h"

#include "mfc/DialogTemplate.h"
#include "resources/DialogIds.h"

#include <iterator>

namespace {

constexpr const char* kDialogFont = "MS Sans Serif";

const DialogItemTemplate kBeamInfoItems[] = {
    {IDC_BEAM_INFO_TEXT, DialogControlKind::Static, "", 7, 7, 172, 24},
};

const DialogItemTemplate kAcqProgressItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "3D Acquisition Progress", 52, 7, 90, 8},
    {IDC_ACQ_PROGRESS, DialogControlKind::Progress, "", 7, 20, 180, 12},
    {IDC_STATIC, DialogControlKind::Static, "0%", 7, 34, 20, 8},
    {IDC_STATIC, DialogControlKind::Static, "100%", 167, 34, 20, 8},
    {IDC_CANCEL_ACQUISITION, DialogControlKind::PushButton, "&Cancel Acquisition", 57, 46, 80, 14},
};

const DialogTemplate kTemplates[] = {
    {IDD_ACQ_PROGRESS, "", 194, 67, kDialogFont, 8, kAcqProgressItems, std::size(kAcqProgressItems)},
    {IDD_BEAM_INFO, "Beam Information!", 186, 38, kDialogFont, 8, kBeamInfoItems, std::size(kBeamInfoItems)},
};

} // namespace

void InstallDialogTemplates()
{
    InstallResources(kTemplates, std::size(kTemplates));
}
