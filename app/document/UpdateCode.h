#pragma once

#include "win32/WindowTypes.h"

// Private messages and UpdateAllViews hints (MAKELONG(code, wParam)) through which the document
// and the main frame tell the views what changed.
constexpr UINT UM_NEW_SCAN = 0x94C;
constexpr UINT UM_RESTORE_PLACEMENT = 0x94D;
constexpr UINT UM_DATA_UPDATED = 0x94E;
constexpr UINT UM_SCAN_MODE_CHANGED = 0x94F;
constexpr UINT UM_UNITS_CHANGED = 0x950;
constexpr UINT UM_COLLECT_CHANGED = 0x951;
constexpr UINT UM_POLL_ACQUISITION = 0x953;
constexpr UINT UM_PARAMETERS_CHANGED = 0x954;
constexpr UINT UM_3D_DATA_CHANGED = 0x955;
constexpr UINT UM_DATA_REPLACED = 0x956;
constexpr UINT UM_THREAD_SCAN_DONE = 0x957;
