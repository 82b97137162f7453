/*
 * Numbers that tie the dialog classes to their templates and controls.
 */
#pragma once

#include "win32/WinTypes.h"

// Dialog templates and their controls.
constexpr UINT IDD_BEAM_INFO = 6014;
constexpr UINT IDC_BEAM_INFO_TEXT = 6018;
constexpr UINT IDD_ACQ_PROGRESS = 394;
constexpr UINT IDC_ACQ_PROGRESS = 2008;
constexpr UINT IDC_CANCEL_ACQUISITION = 2011;
// The 16-bit form of -1, shared by controls that are not looked up by id.
constexpr UINT IDC_STATIC = 0xFFFF;
