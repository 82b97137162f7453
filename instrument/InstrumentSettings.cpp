/*
 * Reads single DWORD values by name from two service keys through the current machine settings;
 * the optional result goes back unchanged, so the range checks are left to the caller.
 */
#include "instrument/InstrumentSettings.h"

#include "win32/MachineSettings.h"

namespace {

constexpr const char* kServiceKey = "SYSTEM\\CurrentControlSet\\Services\\Brimlow";
constexpr const char* kParametersKey = "SYSTEM\\CurrentControlSet\\Services\\Brimlow\\Brimlow0\\Parameters";

} // namespace

std::optional<DWORD> ReadInterfaceSetting()
{
    return CurrentMachineSettings().ReadDword(kServiceKey, "Interface");
}

std::optional<DWORD> ReadBoardNumberSetting()
{
    return CurrentMachineSettings().ReadDword(kServiceKey, "CbNum");
}

std::optional<DWORD> ReadPortAddressSetting()
{
    return CurrentMachineSettings().ReadDword(kParametersKey, "PortAddress0");
}
