#pragma once

#include "win32/WinTypes.h"

// View kinds: the index of the main frame's view-kind table, the object type of a view's records
// in a workspace file, and (string 10000 + kind) the view's key name.
constexpr WORD VIEW_TIME_STATISTICS = 1;
constexpr WORD VIEW_RECTANGULAR = 4;
constexpr WORD VIEW_NOTES = 5;
constexpr WORD VIEW_POWER = 9;
constexpr WORD VIEW_POINTING = 13;
constexpr WORD VIEW_BEAM_STATISTICS = 21;
constexpr WORD VIEW_3D = 22;
constexpr WORD VIEW_POLAR = 23;
constexpr WORD VIEW_TOPOGRAPHIC = 24;

constexpr WORD kViewKindCount = 26;
constexpr UINT kViewKeyNameBase = 10000;
