/*
 * Tests the machine settings store: parsing INI text into DWORD values, refusing files that others
 * could change, and replacing the current store for a scope. A value that cannot be read gives
 * nullopt, the same answer as a missing one, so callers have a single failure to handle.
 */
#include "win32/MachineSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(MachineSettings, IniValuesAreFoundByKeyAndNameInAnyCase)
{
    // The text mixes a comment line, spaces around the equals sign, a CRLF ending, and decimal and
    // hexadecimal numbers.
    const IniMachineSettings settings = IniMachineSettings::FromText(
        "; instrument\n"
        "[SYSTEM\\CurrentControlSet\\Services\\Brimlow]\n"
        "Interface = 2\r\n"
        "CbNum=0x1F\n"
        "Broken=12abc\n"
        "Huge=4294967296\n"
        "Negative=-1\n"
        "[SYSTEM\\CurrentControlSet\\Services\\Brimlow\\Brimlow0\\Parameters]\n"
        "PortAddress0=768\n");
    const std::string key = "SYSTEM\\CurrentControlSet\\Services\\Brimlow";
    EXPECT_EQ(settings.ReadDword(key, "Interface"), 2u);
    EXPECT_EQ(settings.ReadDword("system\\currentcontrolset\\services\\BRIMLOW", "cbnum"), 0x1Fu);
    EXPECT_EQ(settings.ReadDword(key + "\\Brimlow0\\Parameters", "PortAddress0"), 768u);
    // A subkey does not take over values from its parent key.
    EXPECT_EQ(settings.ReadDword(key + "\\Brimlow0\\Parameters", "Interface"), std::nullopt);
    // Trailing letters, a sign, and 4294967296, one more than a DWORD can hold, make a value
    // unreadable; it is not cut down or wrapped.
    for (const char* unreadable : {"Broken", "Huge", "Negative", "Missing"}) {
        EXPECT_EQ(settings.ReadDword(key, unreadable), std::nullopt) << unreadable;
    }
}

class ProtectedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/machine-settingsXXXXXX";
        const int descriptor = ::mkstemp(name);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
        path_ = name;
        std::ofstream(path_) << "[Key]\nValue=7\n";
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string path_;
};

TEST_F(ProtectedFile, OnlyAFileThatOnlyRootMayWriteIsRead)
{
    ::chmod(path_.c_str(), 0644);
    // The file belongs to the user running the test, so mode 0644 is enough only when that is
    // root.
    const bool rootOwned = ::geteuid() == 0;
    EXPECT_EQ(IniMachineSettings::FromProtectedFile(path_).ReadDword("Key", "Value").has_value(), rootOwned);

    ::chmod(path_.c_str(), 0666);
    // Write permission for others, or for the group as below, is refused whoever owns the file.
    EXPECT_EQ(IniMachineSettings::FromProtectedFile(path_).ReadDword("Key", "Value"), std::nullopt);
    ::chmod(path_.c_str(), 0664);
    EXPECT_EQ(IniMachineSettings::FromProtectedFile(path_).ReadDword("Key", "Value"), std::nullopt);
    EXPECT_EQ(IniMachineSettings::FromProtectedFile(path_ + ".absent").ReadDword("Key", "Value"), std::nullopt);
}

TEST(MachineSettings, AnInstalledStoreReplacesTheSystemOneForItsScope)
{
    const MachineSettings& system = CurrentMachineSettings();
    const IniMachineSettings settings = IniMachineSettings::FromText("[K]\nV=1\n");
    {
        const ScopedMachineSettings scoped(settings);
        // Compares addresses: the very object is installed, not a copy.
        EXPECT_EQ(&CurrentMachineSettings(), &settings);
    }
    EXPECT_EQ(&CurrentMachineSettings(), &system);
    // rfind with position 0 matches at the start alone, so this checks the prefix.
    EXPECT_EQ(std::string(MachineSettingsPath()).rfind("/etc/", 0), 0u);
}

} // namespace
