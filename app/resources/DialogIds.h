#pragma once

#include "win32/WinTypes.h"

// Dialog templates and their controls.
constexpr UINT IDD_BEAM_INFO = 6014;
constexpr UINT IDC_BEAM_INFO_TEXT = 6018;
