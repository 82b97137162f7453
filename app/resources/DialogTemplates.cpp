/*
 * Holds the layout of the program's dialogs as constant tables and registers them in one step. An
 * item array lists the controls of one dialog, with id, kind, text, left, top, width, height and,
 * in some rows, extra style bits. kTemplates ties such an array to a dialog id, title, size and
 * font, and InstallDialogTemplates hands that table to the dialog layer. The order of rows matters
 * as much as their positions: radio groups, label mnemonics and the edit a spin belongs to follow
 * from which control comes before which. Edits and lists are empty here, so their contents have to
 * come from run-time code.
 */
#include "resources/DialogTemplates.h"

#include "mfc/DialogTemplate.h"
#include "resources/BeamStatisticsIds.h"
#include "resources/DialogIds.h"
#include "resources/PowerDialogTemplates.h"
#include "win32/MessageBoxStyles.h"

#include <iterator>

namespace {

// One font name serves the rows written out in kTemplates. Positions and sizes in a Win32 dialog
// template are dialog units, which are derived from the dialog's font, so a different font here
// rescales these dialogs together and can cut off texts whose boxes were sized to fit closely.
constexpr const char* kDialogFont = "MS Sans Serif";

// A single text field and no button. The field has an id of its own and an empty text, so the
// message must be set by id at run time. It fills the dialog up to a margin of 7: 7 + 172 + 7
// gives the width 186, and 7 + 24 + 7 the height 38.
const DialogItemTemplate kBeamInfoItems[] = {
    {IDC_BEAM_INFO_TEXT, DialogControlKind::Static, "", 7, 7, 172, 24},
};

// The bar spans 7 to 187, and the "0%" and "100%" labels are placed under its two ends: the right
// one starts at 167 and is 20 wide, so it also stops at 187. Move or resize the three together.
// The labels are fixed text and share IDC_STATIC, which cannot single out one control; progress is
// shown by the bar alone. The button has its own id instead of IDCANCEL, so a click arrives as a
// different command from the standard cancel.
const DialogItemTemplate kAcqProgressItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "3D Acquisition Progress", 52, 7, 90, 8},
    {IDC_ACQ_PROGRESS, DialogControlKind::Progress, "", 7, 20, 180, 12},
    {IDC_STATIC, DialogControlKind::Static, "0%", 7, 34, 20, 8},
    {IDC_STATIC, DialogControlKind::Static, "100%", 167, 34, 20, 8},
    {IDC_CANCEL_ACQUISITION, DialogControlKind::PushButton, "&Cancel Acquisition", 57, 46, 80, 14},
};

// UDS_AUTOBUDDY pairs a spin with the control just before it, so a spin row must directly follow
// its edit; a row put between the two would become the buddy instead. UDS_SETBUDDYINT makes the
// spin write its position into that edit as a whole number. The filter spin in kSensitivityItems
// leaves this second bit out, so its edit text has to be set by code. No alignment bit is used,
// and the rows place the spin by hand against the edit's right side: 58 + 34 = 92.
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

// The level list is made at run time in place of the frame 5030.
const DialogItemTemplate kClipLevelItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Color", 8, 6, 30, 8},
    {IDC_STATIC, DialogControlKind::Static, "Clip Level", 40, 6, 50, 8},
    {IDC_CLIP_FRAME, DialogControlKind::Static, "", 7, 16, 82, 120, SS_SUNKEN},
    {IDC_STATIC, DialogControlKind::Static, "Clip &Level", 100, 16, 50, 8},
    {IDC_CLIP_LEVEL, DialogControlKind::Edit, "", 100, 26, 50, 12},
    {IDC_CLIP_COLOR, DialogControlKind::Static, "", 100, 38, 50, 12},
    {IDC_STATIC, DialogControlKind::Static, "Color", 100, 52, 50, 8},
    {IDC_CLIP_ADD, DialogControlKind::PushButton, "&Add", 100, 66, 50, 14},
    {IDC_CLIP_DELETE, DialogControlKind::PushButton, "&Delete", 100, 84, 50, 14},
    {IDOK, DialogControlKind::DefPushButton, "OK", 100, 104, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 100, 122, 50, 14},
};

// Drop-down lists are as tall as their closed box; the list opens below.
const DialogItemTemplate kAzimuthScansItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Number of scans \n(degree increment)", 7, 7, 80, 18},
    {IDC_AZIMUTH_SCANS, DialogControlKind::DropDownList, "", 7, 28, 80, 12, WS_GROUP},
    {IDOK, DialogControlKind::DefPushButton, "OK", 100, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 100, 24, 50, 14},
};

// The angle is picked from a drop-down list and cannot be typed, so only entries added at run time
// can be chosen. WS_GROUP on the list and again on OK starts a new group at each, which leaves OK
// and Cancel together as one group for the arrow keys and keeps the list out of it.
const DialogItemTemplate kPhiAngleItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Phi (deg)", 7, 9, 40, 8},
    {IDC_PHI_ANGLE, DialogControlKind::DropDownList, "", 48, 7, 60, 12, WS_GROUP},
    {IDOK, DialogControlKind::DefPushButton, "OK", 122, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 122, 24, 50, 14},
};

// The power is free text that the dialog code has to read and check, while the units come from a
// closed list. Labels sit 2 units lower than the control they name, 9 against 7 and 27 against 25,
// which centres a label 8 high on a field 12 high. Keep that offset when adding a row.
const DialogItemTemplate kReferencePowerItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Reference Power:", 7, 9, 64, 8},
    {IDC_REFERENCE_POWER, DialogControlKind::Edit, "", 74, 7, 50, 12, WS_GROUP},
    {IDC_STATIC, DialogControlKind::Static, "Units:", 7, 27, 64, 8},
    {IDC_REFERENCE_UNITS, DialogControlKind::DropDownList, "", 74, 25, 50, 12, WS_GROUP},
    {IDOK, DialogControlKind::DefPushButton, "OK", 138, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "C&ancel", 138, 24, 50, 14},
};

const DialogItemTemplate kIntegralParametersItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "&Wavelength (nm):", 7, 9, 80, 8},
    {IDC_WAVELENGTH, DialogControlKind::Edit, "", 90, 7, 50, 12, WS_GROUP},
    {IDC_STATIC, DialogControlKind::Static, "\u00B1Angular &Limit (deg):", 7, 27, 80, 8},
    {IDC_ANGULAR_LIMIT, DialogControlKind::Edit, "", 90, 25, 50, 12, WS_GROUP},
    {IDOK, DialogControlKind::DefPushButton, "OK", 154, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 154, 24, 50, 14},
};

// Only Cancel: Enter chooses nothing.
const DialogItemTemplate kReplayItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Display Data at Phi:", 7, 9, 70, 8},
    {IDC_REPLAY_PHI, DialogControlKind::DropDownList, "", 80, 7, 60, 12, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 154, 7, 50, 14, WS_GROUP},
};

// The three direction buttons form one set, from WS_GROUP on the first up to WS_GROUP on the Theta
// label. As auto radio buttons they clear one another within that set, so a WS_GROUP added between
// them would allow two to be checked at once. The plain BS_RADIOBUTTON rows of kSensitivityItems
// differ: there code has to move the check mark. Enter presses Display Profiles, which has its own
// id instead of IDOK, and the other button sends IDCLOSE, so neither runs the standard OK or
// Cancel handling by itself.
const DialogItemTemplate kCrossSectionsItems[] = {
    {IDC_STATIC, DialogControlKind::GroupBox, "Reference Direction", 7, 7, 170, 86},
    {IDC_REFERENCE_CENTROID, DialogControlKind::RadioButton, "3D &Centroid", 14, 20, 80, 10,
     WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_REFERENCE_PEAK, DialogControlKind::RadioButton, "3D &Peak", 14, 33, 80, 10, BS_AUTORADIOBUTTON},
    {IDC_REFERENCE_USER, DialogControlKind::RadioButton, "3D &User Defined", 14, 46, 80, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, DialogControlKind::Static, "&Theta (deg) :", 24, 61, 60, 8, WS_GROUP},
    {IDC_USER_THETA, DialogControlKind::Edit, "", 90, 59, 50, 12},
    {IDC_STATIC, DialogControlKind::Static, "P&hi (deg) :", 24, 76, 60, 8},
    {IDC_USER_PHI, DialogControlKind::Edit, "", 90, 74, 50, 12},
    {IDC_STATIC, DialogControlKind::Static, "&Offset from Major/Minor Axes (deg) :", 7, 102, 126, 8},
    {IDC_CROSS_OFFSET, DialogControlKind::Edit, "", 136, 100, 41, 12},
    {IDC_DISPLAY_PROFILES, DialogControlKind::DefPushButton, "&Display Profiles", 190, 7, 64, 14, WS_GROUP},
    {IDCLOSE, DialogControlKind::PushButton, "&Close", 190, 24, 64, 14},
};

// The maker's line and contact entries are the program's own; the web address is the link.
const DialogItemTemplate kAboutItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "1", 11, 10, 21, 20, SS_ICON | SS_SUNKEN},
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

// A typed number and a unit from a list together give the rate, so code reading one needs the
// other as well. The buttons stand in a row below the fields here. Their right edge is 66 + 50 =
// 116 and their bottom edge 47 + 14 = 61; a margin of 7 on each gives the 123 by 68 used in
// kTemplates.
const DialogItemTemplate kTimingItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Plot Frequency", 7, 7, 60, 8},
    {IDC_TIMING_RATE, DialogControlKind::Edit, "", 7, 19, 40, 12},
    {IDC_TIMING_UNIT, DialogControlKind::DropDownList, "", 52, 19, 64, 40},
    {IDOK, DialogControlKind::DefPushButton, "OK", 7, 47, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 66, 47, 50, 14},
};

// Range and offset are typed, while the grid step is limited to the entries of its list. The three
// fields follow one another every 18 units, at 7, 25 and 43. The degree signs are typed directly
// into the strings, so this file must be saved in the same encoding the compiler reads it in, or
// the labels come out garbled.
const DialogItemTemplate kZoomAngleItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Zoom Range (°) :", 7, 9, 62, 8},
    {IDC_ZOOM_RANGE, DialogControlKind::Edit, "", 72, 7, 40, 12},
    {IDC_STATIC, DialogControlKind::Static, "Zoom Offset (°) :", 7, 27, 62, 8},
    {IDC_ZOOM_OFFSET, DialogControlKind::Edit, "", 72, 25, 40, 12},
    {IDC_STATIC, DialogControlKind::Static, "Zoom Grid (°) :", 7, 45, 62, 8},
    {IDC_ZOOM_GRID, DialogControlKind::DropDownList, "", 72, 43, 40, 60},
    {IDOK, DialogControlKind::DefPushButton, "OK", 126, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 126, 24, 50, 14},
};

// The four colour buttons have no text, so the colour itself has to be put on them at run time;
// until then they look alike. Each has its own id, which is how a click tells which colour is
// meant. Rows are 18 units apart, at 7, 25, 43 and 61, and a fifth one at 79 would need more than
// the height of 82 set in kTemplates.
const DialogItemTemplate kColorsItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "Background color", 7, 9, 64, 8},
    {IDC_COLOR_BACKGROUND, DialogControlKind::PushButton, "", 74, 7, 24, 12},
    {IDC_STATIC, DialogControlKind::Static, "Text color", 7, 27, 64, 8},
    {IDC_COLOR_TEXT, DialogControlKind::PushButton, "", 74, 25, 24, 12},
    {IDC_STATIC, DialogControlKind::Static, "Grid color", 7, 45, 64, 8},
    {IDC_COLOR_GRID, DialogControlKind::PushButton, "", 74, 43, 24, 12},
    {IDC_STATIC, DialogControlKind::Static, "Data color", 7, 63, 64, 8},
    {IDC_COLOR_DATA, DialogControlKind::PushButton, "", 74, 61, 24, 12},
    {IDOK, DialogControlKind::DefPushButton, "OK", 112, 7, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 112, 24, 50, 14},
};

// The spins beside the edits are small vertical scroll bars; only their arrows act.
const DialogItemTemplate kTimeStatAxesItems[] = {
    {IDC_STATIC, DialogControlKind::GroupBox, "Y Axis", 7, 7, 92, 68},
    {IDC_STATIC, DialogControlKind::Static, "Min", 14, 20, 20, 8},
    {IDC_TS_Y_MIN, DialogControlKind::Edit, "", 36, 18, 48, 12},
    {IDC_TS_Y_MIN_SPIN, DialogControlKind::VScrollBar, "", 84, 18, 8, 12},
    {IDC_STATIC, DialogControlKind::Static, "Max", 14, 36, 20, 8},
    {IDC_TS_Y_MAX, DialogControlKind::Edit, "", 36, 34, 48, 12},
    {IDC_TS_Y_MAX_SPIN, DialogControlKind::VScrollBar, "", 84, 34, 8, 12},
    {IDC_TS_Y_AUTO, DialogControlKind::CheckBox, "&Auto", 36, 54, 40, 10},
    {IDC_STATIC, DialogControlKind::GroupBox, "X Axis", 105, 7, 138, 68},
    {IDC_STATIC, DialogControlKind::Static, "Min", 112, 20, 24, 8},
    {IDC_TS_X_MIN, DialogControlKind::Edit, "", 138, 18, 48, 12},
    {IDC_TS_X_MIN_SPIN, DialogControlKind::VScrollBar, "", 186, 18, 8, 12},
    {IDC_STATIC, DialogControlKind::Static, "Max", 112, 36, 24, 8},
    {IDC_TS_X_MAX, DialogControlKind::Edit, "", 138, 34, 48, 12},
    {IDC_TS_X_MAX_SPIN, DialogControlKind::VScrollBar, "", 186, 34, 8, 12},
    {IDC_STATIC, DialogControlKind::Static, "Units", 112, 54, 24, 8},
    {IDC_TS_X_UNITS, DialogControlKind::DropDownList, "", 138, 52, 56, 12},
    {IDC_TS_X_AUTO, DialogControlKind::CheckBox, "Au&to", 202, 54, 36, 10},
    {IDOK, DialogControlKind::DefPushButton, "OK", 66, 80, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 134, 80, 50, 14},
};

// Rate and duration each have their own unit list, so the two numbers can be in different units
// and must be converted before they are compared. The narrow controls beside the edits are scroll
// bars, not up-down controls, and so have no buddy: code must match each bar to its edit by id and
// write the new number itself. They touch their edits only by placement, as in 50 + 44 = 94, so an
// edit that is moved or widened needs its bar moved too.
const DialogItemTemplate kTimeStatTimingItems[] = {
    {IDC_STATIC, DialogControlKind::GroupBox, "Automatic Data Collection", 7, 7, 243, 50},
    {IDC_STATIC, DialogControlKind::Static, "Rate", 14, 22, 34, 8},
    {IDC_TS_RATE, DialogControlKind::Edit, "", 50, 20, 44, 12},
    {IDC_TS_RATE_SPIN, DialogControlKind::VScrollBar, "", 94, 20, 8, 12},
    {IDC_STATIC, DialogControlKind::Static, "Units", 112, 22, 22, 8},
    {IDC_TS_RATE_UNIT, DialogControlKind::DropDownList, "", 136, 20, 76, 12},
    {IDC_STATIC, DialogControlKind::Static, "Duration", 14, 39, 34, 8},
    {IDC_TS_DURATION, DialogControlKind::Edit, "", 50, 37, 44, 12},
    {IDC_TS_DURATION_SPIN, DialogControlKind::VScrollBar, "", 94, 37, 8, 12},
    {IDC_STATIC, DialogControlKind::Static, "Units", 112, 39, 22, 8},
    {IDC_TS_DURATION_UNIT, DialogControlKind::DropDownList, "", 136, 37, 76, 12},
    {IDC_STATIC, DialogControlKind::GroupBox, "Manual Data Collection", 7, 62, 243, 34},
    {IDC_TS_MANUAL, DialogControlKind::CheckBox, "&Manual", 14, 77, 50, 10},
    {IDC_STATIC, DialogControlKind::Static, "Number of Points", 80, 78, 62, 8},
    {IDC_TS_POINTS, DialogControlKind::Edit, "", 146, 76, 44, 12},
    {IDC_TS_POINTS_SPIN, DialogControlKind::VScrollBar, "", 190, 76, 8, 12},
    {IDOK, DialogControlKind::DefPushButton, "OK", 70, 103, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 136, 103, 50, 14},
};

// The radio texts of the right group become the curve names, so they get the width.
const DialogItemTemplate kTimeStatParamsItems[] = {
    {IDC_TSP_PARAMETER, DialogControlKind::ComboBox, "", 7, 7, 80, 12},
    {IDC_TSP_CLIP_GROUP, DialogControlKind::GroupBox, "Cliplevel", 7, 24, 80, 64},
    {IDC_TSP_CLIP_PRESET1, DialogControlKind::RadioButton, "50", 14, 36, 66, 10, WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_TSP_CLIP_PRESET2, DialogControlKind::RadioButton, "135", 14, 48, 66, 10, BS_AUTORADIOBUTTON},
    {IDC_TSP_CLIP_PRESET3, DialogControlKind::RadioButton, "500", 14, 60, 66, 10, BS_AUTORADIOBUTTON},
    {IDC_TSP_CLIP_USER, DialogControlKind::RadioButton, "User", 14, 72, 42, 10, BS_AUTORADIOBUTTON},
    {IDC_TSP_USER_VALUE, DialogControlKind::Edit, "", 57, 71, 26, 12, WS_GROUP},
    {IDC_STATIC, DialogControlKind::GroupBox, "Display && Color", 92, 7, 156, 64},
    {IDC_TSP_AXIS0, DialogControlKind::RadioButton, "Apr0", 97, 20, 132, 10, WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_TSP_AXIS1, DialogControlKind::RadioButton, "Apr1", 97, 36, 132, 10, BS_AUTORADIOBUTTON},
    {IDC_TSP_AXIS_BOTH, DialogControlKind::RadioButton, "Both", 97, 52, 132, 10, BS_AUTORADIOBUTTON},
    {IDC_TSP_COLOR0, DialogControlKind::PushButton, "", 232, 19, 12, 12, WS_GROUP},
    {IDC_TSP_COLOR1, DialogControlKind::PushButton, "", 232, 35, 12, 12},
    {IDOK, DialogControlKind::DefPushButton, "OK", 70, 92, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 136, 92, 50, 14},
};

// In the left group the box at 14 stands for the angular width and the box at 58 for the numerical
// aperture, and one edit at the end of a user row serves both. The ratio group has separate user
// edits. Two radio sets start at WS_GROUP, on Continuous and on None; without the second, picking
// a log output would clear the statistics choice. The edits between Rolling and Finite must stay
// without WS_GROUP, or that set would split. Group boxes with their own id can be reached from
// code, those with IDC_STATIC cannot.
const DialogItemTemplate kBeamStatParamsItems[] = {
    {IDC_WIDTH_GROUP, DialogControlKind::GroupBox, "Angular Width / Numerical Aperture", 7, 4, 127, 88},
    {IDC_WIDTH_5, DialogControlKind::CheckBox, "5%", 14, 17, 40, 10},
    {IDC_NA_5, DialogControlKind::CheckBox, "5%", 58, 17, 40, 10},
    {IDC_WIDTH_135, DialogControlKind::CheckBox, "13.5%", 14, 30, 40, 10},
    {IDC_NA_135, DialogControlKind::CheckBox, "13.5%", 58, 30, 40, 10},
    {IDC_WIDTH_50, DialogControlKind::CheckBox, "50.0%", 14, 43, 40, 10},
    {IDC_NA_50, DialogControlKind::CheckBox, "50.0%", 58, 43, 40, 10},
    {IDC_WIDTH_USER1, DialogControlKind::CheckBox, "User%", 14, 56, 40, 10},
    {IDC_NA_USER1, DialogControlKind::CheckBox, "User%", 58, 56, 40, 10},
    {IDC_USER_CLIP1, DialogControlKind::Edit, "", 100, 55, 28, 12},
    {IDC_WIDTH_USER2, DialogControlKind::CheckBox, "User%", 14, 72, 40, 10},
    {IDC_NA_USER2, DialogControlKind::CheckBox, "User%", 58, 72, 40, 10},
    {IDC_USER_CLIP2, DialogControlKind::Edit, "", 100, 71, 28, 12},
    {IDC_RATIO_GROUP, DialogControlKind::GroupBox, "Angular Width Ratio", 139, 4, 135, 88},
    {IDC_RATIO_5, DialogControlKind::CheckBox, "5%", 146, 17, 44, 10},
    {IDC_RATIO_135, DialogControlKind::CheckBox, "13.5%", 146, 30, 44, 10},
    {IDC_RATIO_50, DialogControlKind::CheckBox, "50.0%", 146, 43, 44, 10},
    {IDC_RATIO_USER1, DialogControlKind::CheckBox, "User%", 146, 56, 44, 10},
    {IDC_USER_RATIO1, DialogControlKind::Edit, "", 196, 55, 28, 12},
    {IDC_RATIO_USER2, DialogControlKind::CheckBox, "User%", 146, 72, 44, 10},
    {IDC_USER_RATIO2, DialogControlKind::Edit, "", 196, 71, 28, 12},
    {IDC_POSITION_GROUP, DialogControlKind::GroupBox, "Angular Position", 7, 95, 58, 50},
    {IDC_CENTROID_ROWS, DialogControlKind::CheckBox, "Centroid", 14, 108, 46, 10},
    {IDC_PEAK_ROWS, DialogControlKind::CheckBox, "Peak", 14, 124, 46, 10},
    {IDC_AMPLITUDE_GROUP, DialogControlKind::GroupBox, "Amplitude", 70, 95, 116, 50},
    {IDC_AMPLITUDE_CENTROID, DialogControlKind::CheckBox, "Centroid", 77, 106, 44, 10},
    {IDC_AMPLITUDE_PEAK, DialogControlKind::CheckBox, "Peak", 130, 106, 44, 10},
    {IDC_AMPLITUDE_USER1, DialogControlKind::CheckBox, "User Angle(deg)", 77, 119, 70, 10},
    {IDC_USER_ANGLE1, DialogControlKind::Edit, "", 150, 118, 30, 12},
    {IDC_AMPLITUDE_USER2, DialogControlKind::CheckBox, "User Angle(deg)", 77, 132, 70, 10},
    {IDC_USER_ANGLE2, DialogControlKind::Edit, "", 150, 131, 30, 12},
    {IDC_MFD_ROWS, DialogControlKind::CheckBox, "Mode-Field Diameter", 190, 104, 84, 10},
    {IDC_AREA_ROWS, DialogControlKind::CheckBox, "Effective Area", 190, 126, 70, 10},
    {IDC_STATIC, DialogControlKind::GroupBox, "Statistics", 7, 148, 80, 56},
    {IDC_CONTINUOUS, DialogControlKind::RadioButton, "Continuous", 14, 160, 60, 10, WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_ROLLING, DialogControlKind::RadioButton, "Rolling", 14, 174, 36, 10, BS_AUTORADIOBUTTON},
    {IDC_ROLLING_LENGTH, DialogControlKind::Edit, "", 52, 173, 28, 12},
    {IDC_FINITE, DialogControlKind::RadioButton, "Finite", 14, 188, 36, 10, BS_AUTORADIOBUTTON},
    {IDC_FINITE_COUNT, DialogControlKind::Edit, "", 52, 187, 28, 12},
    {IDC_STATIC, DialogControlKind::GroupBox, "Display", 92, 148, 60, 88},
    {IDC_SHOW_VALUE, DialogControlKind::CheckBox, "Value", 98, 159, 50, 10},
    {IDC_SHOW_MEAN, DialogControlKind::CheckBox, "Mean", 98, 170, 50, 10},
    {IDC_SHOW_MIN, DialogControlKind::CheckBox, "Min", 98, 181, 50, 10},
    {IDC_SHOW_MAX, DialogControlKind::CheckBox, "Max", 98, 192, 50, 10},
    {IDC_SHOW_STDDEV, DialogControlKind::CheckBox, "Std Dev", 98, 203, 50, 10},
    {IDC_SHOW_MIN_LIMIT, DialogControlKind::CheckBox, "Min Limit", 98, 214, 50, 10},
    {IDC_SHOW_MAX_LIMIT, DialogControlKind::CheckBox, "Max Limit", 98, 225, 50, 10},
    {IDC_STATIC, DialogControlKind::GroupBox, "Logging", 157, 148, 117, 88},
    {IDC_STATIC, DialogControlKind::Static, "Output:", 163, 159, 28, 8},
    {IDC_LOG_NONE, DialogControlKind::RadioButton, "None", 163, 170, 30, 10, WS_GROUP | BS_AUTORADIOBUTTON},
    {IDC_LOG_FILE, DialogControlKind::RadioButton, "File", 197, 170, 28, 10, BS_AUTORADIOBUTTON},
    {IDC_LOG_PORT, DialogControlKind::RadioButton, "Port", 229, 170, 30, 10, BS_AUTORADIOBUTTON},
    {IDC_LOG_PATH, DialogControlKind::Edit, "", 163, 182, 106, 12, WS_GROUP},
    {IDC_LOG_PORT_NAME, DialogControlKind::ComboBox, "", 163, 196, 40, 12},
    {IDC_DELIMITER_LABEL, DialogControlKind::Static, "Delimiter:", 163, 212, 34, 8},
    {IDC_DELIMITER, DialogControlKind::ComboBox, "", 199, 209, 70, 12},
    {IDC_LOG_DATE, DialogControlKind::CheckBox, "Date", 207, 197, 31, 10},
    {IDC_LOG_TIME, DialogControlKind::CheckBox, "Time", 240, 197, 32, 10},
    {IDC_LOG_SERIAL, DialogControlKind::CheckBox, "Serial Number:", 163, 224, 68, 10},
    {IDC_SERIAL_NUMBER, DialogControlKind::Edit, "", 233, 223, 36, 12},
    {IDOK, DialogControlKind::DefPushButton, "OK", 7, 210, 38, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 49, 210, 38, 14},
};

// Three answers to one question, so there is no IDOK: Append and Overwrite send their own ids, and
// the dialog code has to close the dialog and report which was chosen. Append is the default
// button, so pressing Enter without reading picks the answer that keeps what is already in the
// file. Moving the default to Overwrite would let a stray Enter discard it.
const DialogItemTemplate kFileLoggingItems[] = {
    {IDC_STATIC, DialogControlKind::Static, "File name already exists!", 7, 9, 163, 8},
    {IDC_FILE_APPEND, DialogControlKind::DefPushButton, "Append", 7, 31, 50, 14, WS_GROUP},
    {IDC_FILE_OVERWRITE, DialogControlKind::PushButton, "Overwrite", 63, 31, 50, 14},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 120, 31, 50, 14},
};

// Each limit has its own check box and edit, so a minimum can be used without a maximum and the
// other way round. Code that compares the two numbers has to look at both boxes first, since the
// text of an unchecked limit carries no meaning.
const DialogItemTemplate kMeasurementLimitsItems[] = {
    {IDC_MIN_LIMIT_ON, DialogControlKind::CheckBox, "Minimum Value:", 7, 8, 68, 10},
    {IDC_MIN_LIMIT, DialogControlKind::Edit, "", 77, 7, 50, 12},
    {IDC_MAX_LIMIT_ON, DialogControlKind::CheckBox, "Maximum Value:", 7, 26, 68, 10},
    {IDC_MAX_LIMIT, DialogControlKind::Edit, "", 77, 25, 50, 12},
    {IDOK, DialogControlKind::DefPushButton, "OK", 131, 6, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 131, 24, 50, 14},
};

// The label and the word "minutes" have ids of their own where fixed texts elsewhere use
// IDC_STATIC, so code can reach the whole interval row, for instance to disable it together with
// the edit and the bar. The bar is a scroll bar without a buddy: its arrows change the number only
// through code. It stands against the edit because 62 + 26 = 88.
const DialogItemTemplate kBackupItems[] = {
    {IDC_BACKUP_ON, DialogControlKind::CheckBox, "&Backup On", 7, 8, 60, 10},
    {IDC_BACKUP_INTERVAL_LABEL, DialogControlKind::Static, "Backup Interval", 7, 27, 54, 8},
    {IDC_BACKUP_INTERVAL, DialogControlKind::Edit, "", 62, 25, 26, 12},
    {IDC_BACKUP_INTERVAL_BAR, DialogControlKind::VScrollBar, "", 88, 25, 10, 12},
    {IDC_BACKUP_MINUTES, DialogControlKind::Static, "minutes", 102, 27, 30, 8},
    {IDOK, DialogControlKind::DefPushButton, "OK", 140, 6, 50, 14, WS_GROUP},
    {IDCANCEL, DialogControlKind::PushButton, "Cancel", 140, 24, 50, 14},
};

// A dialog can be found only if it has a row here; an item array alone does nothing. std::size
// takes the count from the array itself, so adding a control needs no second change, but both
// names in a row must be the same array, or controls are lost or memory past the end is read.
// Width and height do not follow the items and must be enlarged by hand. Two rows have an empty
// title, so a caption for them has to be set at run time. The power dialog's row is copied from
// PowerDialogTemplates.h.
const DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "About Tessarine", 284, 122, kDialogFont, 8, kAboutItems, std::size(kAboutItems)},
    {IDD_SENSITIVITY, "Sensitivity", 270, 134, kDialogFont, 8, kSensitivityItems, std::size(kSensitivityItems)},
    {IDD_ACQ_PROGRESS, "", 194, 67, kDialogFont, 8, kAcqProgressItems, std::size(kAcqProgressItems)},
    {IDD_BEAM_INFO, "Beam Information!", 186, 38, kDialogFont, 8, kBeamInfoItems, std::size(kBeamInfoItems)},
    {IDD_TIMING, "Timing", 123, 68, kDialogFont, 8, kTimingItems, std::size(kTimingItems)},
    {IDD_ZOOM_ANGLE, "Zoom Angle", 183, 64, kDialogFont, 8, kZoomAngleItems, std::size(kZoomAngleItems)},
    {IDD_COLORS, "Colors", 169, 82, kDialogFont, 8, kColorsItems, std::size(kColorsItems)},
    kPowerParametersTemplate,
    {IDD_CLIP_LEVELS, "", 158, 143, kDialogFont, 8, kClipLevelItems, std::size(kClipLevelItems)},
    {IDD_BEAM_STAT_PARAMS, "Beam Statistics Parameters", 281, 240, kDialogFont, 8, kBeamStatParamsItems,
     std::size(kBeamStatParamsItems)},
    {IDD_FILE_LOGGING, "File Logging", 177, 52, kDialogFont, 8, kFileLoggingItems, std::size(kFileLoggingItems)},
    {IDD_MEASUREMENT_LIMITS, "Measurement Limits", 187, 45, kDialogFont, 8, kMeasurementLimitsItems,
     std::size(kMeasurementLimitsItems)},
    {IDD_AZIMUTH_SCANS, "3D Azimuth Scans", 158, 48, kDialogFont, 8, kAzimuthScansItems, std::size(kAzimuthScansItems)},
    {IDD_PHI_ANGLE, "Phi Angle", 180, 46, kDialogFont, 8, kPhiAngleItems, std::size(kPhiAngleItems)},
    {IDD_REFERENCE_POWER, "Reference Power", 196, 46, kDialogFont, 8, kReferencePowerItems,
     std::size(kReferencePowerItems)},
    {IDD_INTEGRAL_PARAMETERS, "Integral Parameters", 212, 46, kDialogFont, 8, kIntegralParametersItems,
     std::size(kIntegralParametersItems)},
    {IDD_REPLAY, "Replay", 212, 28, kDialogFont, 8, kReplayItems, std::size(kReplayItems)},
    {IDD_CROSS_SECTIONS, "Computed Cross Sections", 262, 120, kDialogFont, 8, kCrossSectionsItems,
     std::size(kCrossSectionsItems)},
    {IDD_TIME_STAT_AXES, "Time Stat Axes", 250, 98, kDialogFont, 8, kTimeStatAxesItems, std::size(kTimeStatAxesItems)},
    {IDD_TIME_STAT_TIMING, "Time Stat Timing", 257, 123, kDialogFont, 8, kTimeStatTimingItems,
     std::size(kTimeStatTimingItems)},
    {IDD_TIME_STAT_PARAMS, "Parameters", 255, 111, kDialogFont, 8, kTimeStatParamsItems, std::size(kTimeStatParamsItems)},
    {IDD_BACKUP, "Automatic Data Backup", 197, 46, kDialogFont, 8, kBackupItems, std::size(kBackupItems)},
};

} // namespace

// Passes the table and its row count to the InstallResources overload for dialog templates. The
// table and the item arrays it refers to have static storage, so they stay in place for the whole
// run and nothing here needs to be released.
void InstallDialogTemplates()
{
    InstallResources(kTemplates, std::size(kTemplates));
}
