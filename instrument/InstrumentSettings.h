#pragma once

#include "win32/WinTypes.h"

#include <optional>

// The instrument's machine settings, read afresh at every call and never written.
std::optional<DWORD> ReadInterfaceSetting();
std::optional<DWORD> ReadBoardNumberSetting();
std::optional<DWORD> ReadPortAddressSetting();
