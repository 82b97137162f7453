/*
 * Lays out the Power Parameters dialog as constant data: two groups of three check box and edit
 * pairs, one check box below them, and the two buttons. The rows live in a file-local array, and
 * the one exported template refers to that array together with its length.
 */
#include "resources/PowerDialogTemplates.h"

#include "mfc/DialogTemplate.h"
#include "resources/DialogIds.h"
#include "resources/PowerDialogIds.h"
#include "win32/MessageBoxStyles.h"

#include <iterator>

namespace {

// Row by row, each check box before the edit it enables.
const DialogItemTemplate kPowerParametersItems[] = {
    {IDOK, DialogControlKind::DefPushButton, "OK", 247, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 247, 24, 50, 14},
    {IDC_STATIC, DialogControlKind::GroupBox, "Power within cone", 7, 7, 120, 58},
    {IDC_CONE_CHECK1, DialogControlKind::CheckBox, "Cone Angle (°):", 11, 20, 68, 10, WS_GROUP},
    {IDC_CONE_ANGLE1, DialogControlKind::Edit, "", 82, 18, 40, 14},
    {IDC_CONE_CHECK2, DialogControlKind::CheckBox, "Cone Angle (°):", 11, 35, 68, 10},
    {IDC_CONE_ANGLE2, DialogControlKind::Edit, "", 82, 33, 40, 14},
    {IDC_CONE_CHECK3, DialogControlKind::CheckBox, "Cone Angle (°):", 11, 50, 68, 10},
    {IDC_CONE_ANGLE3, DialogControlKind::Edit, "", 82, 48, 40, 14},
    {IDC_STATIC, DialogControlKind::GroupBox, "Cone with % power", 134, 7, 109, 58},
    {IDC_FRACTION_CHECK1, DialogControlKind::CheckBox, "Power (%):", 141, 20, 49, 10},
    {IDC_FRACTION1, DialogControlKind::Edit, "", 197, 18, 40, 14},
    {IDC_FRACTION_CHECK2, DialogControlKind::CheckBox, "Power (%):", 141, 35, 49, 10},
    {IDC_FRACTION2, DialogControlKind::Edit, "", 197, 33, 40, 14},
    {IDC_FRACTION_CHECK3, DialogControlKind::CheckBox, "Power (%):", 141, 50, 49, 10},
    {IDC_FRACTION3, DialogControlKind::Edit, "", 197, 48, 40, 14},
    {IDC_ANGLE_AS_NA, DialogControlKind::CheckBox, "Display angle as NA", 91, 69, 79, 10},
};

} // namespace

// The header's extern declaration gives this constant external linkage; without it a constexpr
// object would be local to this file. The item count is taken from the array, so a row can be
// added without touching this line. The array must keep static storage, because a constant
// expression may only hold the address of such an object.
constexpr DialogTemplate kPowerParametersTemplate = {
    IDD_POWER_PARAMETERS, "Power Parameters", 304, 87, "MS Sans Serif", 8, kPowerParametersItems,
    std::size(kPowerParametersItems)};
