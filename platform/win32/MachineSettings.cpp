/*
 * Looks up 32-bit numbers in a map parsed from INI text, and hands readers the current store
 * through a replaceable slot. The default store opens, checks and parses the system file at every
 * ReadDword, so an edit shows at the next lookup, and a file that is absent or refused just yields
 * no value. ValueKey builds the map key both when storing and when looking up, which is what makes
 * the match ignore case.
 */
#include "win32/MachineSettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

std::string_view Trimmed(std::string_view text)
{
    // The carriage return is trimmed as well, since std::getline leaves it at the end of a CRLF
    // line.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string ValueKey(std::string_view key, std::string_view value)
{
    return Folded(key) + '\\' + Folded(value);
}

std::optional<DWORD> ParsedNumber(std::string_view text)
{
    const std::string digits(text);
    // An empty text would otherwise pass as 0, and strtoull accepts a minus sign by wrapping the
    // number around.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
        return std::nullopt;
    }
    // Overflow shows in errno, which strtoull leaves alone on success, so an old error must be
    // cleared first.
    errno = 0;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(digits.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || number > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<DWORD>(number);
}

bool IsProtected(int descriptor)
{
    // Asks about the open descriptor rather than the path, so the file checked is the one then
    // read, even if the path is replaced in between.
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The whole file behind an open descriptor, which is closed afterwards.
std::string ContentsOf(int descriptor)
{
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(descriptor, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

// Reads the system file at every lookup: the settings are read afresh each time, as a registry is.
class SystemMachineSettings final : public MachineSettings {
public:
    std::optional<DWORD> ReadDword(std::string_view key, std::string_view value) const override
    {
        return IniMachineSettings::FromProtectedFile(MachineSettingsPath()).ReadDword(key, value);
    }
};

const SystemMachineSettings systemSettings{};

} // namespace

IniMachineSettings IniMachineSettings::FromText(std::string_view text)
{
    IniMachineSettings settings;
    std::string section;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view content = Trimmed(line);
        if (content.empty() || content.front() == ';' || content.front() == '#') {
            continue;
        }
        // Matching both brackets takes at least two characters, so the size minus 2 below cannot
        // wrap.
        if (content.front() == '[' && content.back() == ']') {
            section = std::string(Trimmed(content.substr(1, content.size() - 2)));
            continue;
        }
        const auto equals = content.find('=');
        // A line without an equals sign, or one before the first section header, is skipped.
        if (equals == std::string_view::npos || section.empty()) {
            continue;
        }
        const auto number = ParsedNumber(Trimmed(content.substr(equals + 1)));
        if (number) {
            settings.values_[ValueKey(section, Trimmed(content.substr(0, equals)))] = *number;
        }
    }
    return settings;
}

IniMachineSettings IniMachineSettings::FromProtectedFile(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    if (!IsProtected(descriptor)) {
        ::close(descriptor);
        return {};
    }
    return FromText(ContentsOf(descriptor));
}

std::optional<DWORD> IniMachineSettings::ReadDword(std::string_view key, std::string_view value) const
{
    const auto found = values_.find(ValueKey(key, value));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

ServiceSlot<const MachineSettings>& MachineSettingsSlot()
{
    // The slot starts out pointing at the system file's store; a ScopedMachineSettings swaps the
    // pointer and puts the old one back.
    static ServiceSlot<const MachineSettings> slot(&systemSettings);
    return slot;
}

const MachineSettings& CurrentMachineSettings()
{
    return *MachineSettingsSlot().Get();
}

const char* MachineSettingsPath()
{
    return "/etc/quorvane/instrument.ini";
}
