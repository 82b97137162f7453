#include "resources/DialogTemplates.h"

#include "mfc/DialogTemplate.h"
#include "resources/DialogIds.h"
#include "win32/MessageBoxStyles.h"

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

constexpr DWORD kBuddyIntSpin = UDS_SETBUDDYINT | UDS_AUTOBUDDY;

// Both gain pairs stand in the same place; the head class decides which one shows.
const DialogItemTemplate kSensitivityItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Gain (dB):", 7, 9, 48, 8},
    {IDC_GAIN_CLASS0, DialogControlKind::Edit, "", 58, 7, 34, 12},
    {IDC_GAIN_CLASS0_SPIN, DialogControlKind::Spin, "", 92, 7, 10, 12, kBuddyIntSpin},
    {IDC_GAIN_CLASS1, DialogControlKind::Edit, "", 58, 7, 34, 12},
    {IDC_GAIN_CLASS1_SPIN, DialogControlKind::Spin, "", 92, 7, 10, 12, kBuddyIntSpin},
    {IDC_STATIC, DialogControlKind::Static, "Filter:", 7, 27, 48, 8},
    {IDC_FILTER, DialogControlKind::Edit, "", 58, 25, 34, 12},
    {IDC_FILTER_SPIN, DialogControlKind::Spin, "", 92, 25, 10, 12, UDS_AUTOBUDDY},
    {IDC_STATIC, DialogControlKind::GroupBox, "Averaging", 7, 44, 196, 82},
    {IDC_SENSITIVITY_USER, DialogControlKind::RadioButton, "User", 14, 58, 40, 10, WS_GROUP | BS_RADIOBUTTON},
    {IDC_AVERAGES, DialogControlKind::Edit, "", 58, 57, 34, 12},
    {IDC_AVERAGES_SPIN, DialogControlKind::Spin, "", 92, 57, 10, 12, kBuddyIntSpin},
    {IDC_SENSITIVITY_LOW, DialogControlKind::RadioButton, "Low", 14, 74, 40, 10, BS_RADIOBUTTON},
    {IDC_SENSITIVITY_LOW_VALUE, DialogControlKind::Edit, "", 58, 73, 34, 12},
    {IDC_SENSITIVITY_MEDIUM, DialogControlKind::RadioButton, "Medium", 14, 90, 40, 10, BS_RADIOBUTTON},
    {IDC_SENSITIVITY_MEDIUM_VALUE, DialogControlKind::Edit, "", 58, 89, 34, 12},
    {IDC_SENSITIVITY_HIGH, DialogControlKind::RadioButton, "High", 14, 106, 40, 10, BS_RADIOBUTTON},
    {IDC_SENSITIVITY_HIGH_VALUE, DialogControlKind::Edit, "", 58, 105, 34, 12},
    {IDC_STATIC, DialogControlKind::Static, "Estimated Time:", 112, 58, 84, 8, WS_GROUP},
    {IDC_STATIC, DialogControlKind::Static, "Single Mode:", 112, 72, 84, 8},
    {IDC_TIME_SINGLE, DialogControlKind::Edit, "", 112, 82, 60, 12},
    {IDC_STATIC, DialogControlKind::Static, "Perpendicular Mode:", 112, 98, 84, 8},
    {IDC_TIME_PERPENDICULAR, DialogControlKind::Edit, "", 112, 108, 60, 12},
    {IDOK, DialogControlKind::DefPushButton, "OK", 212, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 212, 24, 50, 14},
};

// The maker's line and contact entries are the program's own; the web address is the link.
const DialogItemTemplate kAboutItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "", 11, 10, 21, 20, SS_SUNKEN},
    {IDC_STATIC, DialogControlKind::Static, "Tessarine", 44, 10, 150, 8},
    {IDC_ABOUT_EDITION, DialogControlKind::Static, "Acquisition and Analysis for Windows", 44, 21, 150, 8},
    {IDC_STATIC, DialogControlKind::Static, "Version 1.25 (April 15, 2005)", 44, 32, 150, 8},
    {IDC_STATIC, DialogControlKind::Static, "Quorvane Inc., optical test instruments", 44, 46, 170, 8},
    {IDC_STATIC, DialogControlKind::Static, "Contact:", 44, 60, 60, 8},
    {IDC_STATIC, DialogControlKind::Static, "Internet", 54, 71, 40, 8},
    {IDC_ABOUT_LINK, DialogControlKind::Static, "https://www.quorvane.com", 98, 71, 120, 8, SS_NOTIFY},
    {IDC_STATIC, DialogControlKind::Static, "E-mail", 54, 82, 40, 8},
    {IDC_STATIC, DialogControlKind::Static, "support@quorvane.com", 98, 82, 120, 8},
    {IDC_STATIC, DialogControlKind::Static, "Phone", 54, 93, 40, 8},
    {IDC_STATIC, DialogControlKind::Static, "+1 555 0100", 98, 93, 120, 8},
    {IDC_STATIC, DialogControlKind::Static, "Fax", 54, 104, 40, 8},
    {IDC_STATIC, DialogControlKind::Static, "+1 555 0101", 98, 104, 120, 8},
    {IDOK, DialogControlKind::DefPushButton, "OK", 226, 10, 50, 14, WS_GROUP},
};

const DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "About Tessarine", 284, 122, kDialogFont, 8, kAboutItems, std::size(kAboutItems)},
    {IDD_SENSITIVITY, "Sensitivity", 270, 134, kDialogFont, 8, kSensitivityItems, std::size(kSensitivityItems)},
    {IDD_ACQ_PROGRESS, "", 194, 67, kDialogFont, 8, kAcqProgressItems, std::size(kAcqProgressItems)},
    {IDD_BEAM_INFO, "Beam Information!", 186, 38, kDialogFont, 8, kBeamInfoItems, std::size(kBeamInfoItems)},
};

} // namespace

void InstallDialogTemplates()
{
    InstallResources(kTemplates, std::size(kTemplates));
}
