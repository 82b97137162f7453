#pragma once

#include "win32/ServiceSlot.h"
#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The machine-wide instrument settings: read only, keyed like the machine hive of the registry
// ("SYSTEM\...\Key" and a value name), compared without regard to case.
class TAV_WIN32_API MachineSettings {
public:
    virtual ~MachineSettings() = default;
    virtual std::optional<DWORD> ReadDword(std::string_view key, std::string_view value) const = 0;
};

// Settings parsed from INI text: one section per key path, one "Name=number" line per value
// (decimal or 0x hexadecimal). A number that does not fit in 32 bits reads as missing.
class TAV_WIN32_API IniMachineSettings final : public MachineSettings {
public:
    static IniMachineSettings FromText(std::string_view text);
    // Reads the file only when root owns it and nobody else may write it; otherwise empty.
    static IniMachineSettings FromProtectedFile(const std::string& path);

    std::optional<DWORD> ReadDword(std::string_view key, std::string_view value) const override;

private:
    std::map<std::string, DWORD> values_; // "key\value" folded to lower case
};

// The store every reader uses: the protected system file unless a test installed another.
TAV_WIN32_API ServiceSlot<const MachineSettings>& MachineSettingsSlot();
TAV_WIN32_API const MachineSettings& CurrentMachineSettings();
TAV_WIN32_API const char* MachineSettingsPath();

class ScopedMachineSettings : public ScopedService<const MachineSettings> {
public:
    explicit ScopedMachineSettings(const MachineSettings& settings) : ScopedService(MachineSettingsSlot(), settings) {}
};
