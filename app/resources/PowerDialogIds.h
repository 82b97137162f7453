/*
 * Control numbers that the Power Parameters template and the dialog's code must agree on.
 */
#pragma once

#include "win32/WinTypes.h"

// The Power Parameters dialog and its controls.
constexpr UINT IDD_POWER_PARAMETERS = 380;
constexpr UINT IDC_CONE_CHECK1 = 1980;
constexpr UINT IDC_CONE_CHECK2 = 1981;
constexpr UINT IDC_CONE_CHECK3 = 1982;
constexpr UINT IDC_CONE_ANGLE1 = 1983;
constexpr UINT IDC_CONE_ANGLE2 = 1984;
constexpr UINT IDC_CONE_ANGLE3 = 1985;
constexpr UINT IDC_FRACTION_CHECK1 = 2023;
constexpr UINT IDC_FRACTION_CHECK2 = 2024;
constexpr UINT IDC_FRACTION_CHECK3 = 2025;
// Not consecutive: 2030 follows 2026, so an edit's id cannot be computed from the first id and a
// row index.
constexpr UINT IDC_FRACTION1 = 2026;
constexpr UINT IDC_FRACTION2 = 2030;
constexpr UINT IDC_FRACTION3 = 2031;
constexpr UINT IDC_ANGLE_AS_NA = 2033;
