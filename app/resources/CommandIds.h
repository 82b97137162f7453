/*
 * Gives each menu, key and toolbar command a number of its own, which ties a control to its
 * handler and, in the table of button images, to its picture. The command ids run from 32798 to
 * 33152, inside the range from 0x8000 that MFC leaves to applications and below the framework's
 * own at 0xE000. The resource ids at the end are small numbers apart from these.
 */
#pragma once

#include "mfc/AfxCommandIds.h"
#include "win32/WinTypes.h"

// Command ids of the menus, keys and toolbars, besides the framework's own.
constexpr UINT ID_DATA_COLLECTION = 32798;
constexpr UINT ID_AUTO_GAIN = 32802;
constexpr UINT ID_ACQUIRE_SCAN_DATA = 32803;
constexpr UINT ID_GRID_ON = 32810;
constexpr UINT ID_NORMALIZE = 32814;
constexpr UINT ID_TIMING = 32816;
// The three resolutions have consecutive values, so a range from the first to the last takes in
// these and nothing else.
constexpr UINT ID_RESOLUTION_HIGH = 32826;
constexpr UINT ID_RESOLUTION_MEDIUM = 32827;
constexpr UINT ID_RESOLUTION_LOW = 32828;
constexpr UINT ID_NEW_KIND_14 = 32831;
constexpr UINT ID_NEW_RECTANGULAR = 32832;
constexpr UINT ID_NEW_POINTING = 32834;
constexpr UINT ID_NEW_TOPOGRAPHIC = 32836;
constexpr UINT ID_NEW_3D_RECTANGULAR = 32838;
constexpr UINT ID_NEW_TIME_STATISTICS = 32840;
constexpr UINT ID_NEW_POWER = 32841;
constexpr UINT ID_NEW_NOTES = 32845;
constexpr UINT ID_NEW_KIND_18 = 32846;
constexpr UINT ID_TIMED_BACKUP = 32847;
constexpr UINT ID_PREF_LOAD = 32848;
constexpr UINT ID_PREF_AUTOFIND = 32849;
constexpr UINT ID_PREF_GLOBALCOLLECT = 32850;
constexpr UINT ID_PREF_SAVE = 32851;
constexpr UINT ID_PREF_PROMPT = 32852;
constexpr UINT ID_CLOSE_ALL = 32853;
constexpr UINT ID_RESET_STATISTICS = 32861;
constexpr UINT ID_RESET_GRAPH = 32869;
constexpr UINT ID_MEAN = 32872;
constexpr UINT ID_MIN_MAX = 32873;
constexpr UINT ID_STD_DEV = 32874;
constexpr UINT ID_SHOW_CALCULATIONS = 32875;
constexpr UINT ID_PARAMETERS = 32876;
constexpr UINT ID_AXES = 32878;
// Stands apart from the other ID_PREF_ commands, 32848 to 32852, so a range over those does not
// reach it.
constexpr UINT ID_PREF_LOGO = 32919;
constexpr UINT ID_LOG = 32924;
constexpr UINT ID_RATE_METER = 32937;
constexpr UINT ID_RATE_METER_RESET = 32938;
constexpr UINT ID_SOLID_SURFACE = 32951;
constexpr UINT ID_NEW_BEAM_STATISTICS = 32973;
constexpr UINT ID_FONT = 32974;
constexpr UINT ID_START_COLLECTION = 32979;
constexpr UINT ID_STOP_COLLECTION = 32980;
constexpr UINT ID_LOCAL_TOOLBAR = 32991;
constexpr UINT ID_CLIP_LEGEND = 33082;
constexpr UINT ID_NEW_POLAR = 33087;
constexpr UINT ID_SINGLE_AXIS = 33089;
constexpr UINT ID_PERPENDICULAR_AXES = 33090;
constexpr UINT ID_ACQUIRE_3D_DATA = 33092;
constexpr UINT ID_3D_AZIMUTH_SCANS = 33093;
constexpr UINT ID_COLORS = 33095;
constexpr UINT ID_PHI = 33098;
constexpr UINT ID_ZOOM_ANGLE = 33102;
constexpr UINT ID_NEW_3D_POLAR = 33111;
constexpr UINT ID_SENSITIVITY = 33118;
constexpr UINT ID_CLIP_LEVEL = 33120;
constexpr UINT ID_REPLAY_3D_DATA = 33122;
constexpr UINT ID_CROSS_SECTIONS = 33127;
constexpr UINT ID_OPTICAL_AXIS = 33129;
constexpr UINT ID_CENTROID = 33130;
constexpr UINT ID_REFERENCE_POWER = 33139;
// The three units are consecutive as well, 33140 to 33142, and the next value already belongs to
// ID_RECOMPUTE.
constexpr UINT ID_UNITS_RELATIVE = 33140;
constexpr UINT ID_UNITS_COUNTS = 33141;
constexpr UINT ID_UNITS_INTENSITY = 33142;
constexpr UINT ID_RECOMPUTE = 33143;
constexpr UINT ID_MFD_MODE = 33150;
constexpr UINT ID_INTEGRAL_PARAMETERS = 33151;
constexpr UINT ID_NEW_KIND_25 = 33152;
// Commands without a menu item: help, and two for service use.
constexpr UINT ID_HELP_CONTENTS = 32903;
// These values lie in gaps of the list above: 33119, for example, falls between ID_SENSITIVITY and
// ID_CLIP_LEVEL. A new command id has to be checked against both groups.
constexpr UINT ID_RESET_VIEWS = 33062;
constexpr UINT ID_HELP_ON_HELP = 33069;
constexpr UINT ID_HELP_SEARCH = 33070;
constexpr UINT ID_DUMP_AVERAGES = 33119;

// The frame's own resources (menu, keys, toolbar) and the document templates' ids.
constexpr UINT IDR_MAINFRAME = 1;
// The order here is not numeric, so look through the whole group before taking a new value.
constexpr UINT IDR_TIME_STATISTICS = 15;
constexpr UINT IDR_NOTES = 17;
constexpr UINT IDR_POWER = 23;
constexpr UINT IDR_3D = 11;
constexpr UINT IDR_RECTANGULAR = 106;
constexpr UINT IDR_POLAR = 107;
constexpr UINT IDR_BEAM_STATISTICS = 108;
constexpr UINT IDR_TOPOGRAPHIC = 109;
