/*
 * Holds the whole profile in memory and writes it back whole. The first Get, Set or Remove parses
 * the file; later calls work on the parsed sections. Set and Remove end in Changed, which saves at
 * once or, inside a change set, marks the change pending until the outermost EndChangeSet. Names
 * and values are escaped on the way out and unescaped on the way in, so each entry stays on one
 * line.
 */
#include "mfc/ProfileStore.h"

#include "mfc/ReplacingFile.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace {

// The profile is the user's own.
constexpr mode_t kNewProfileMode = 0600;

// Folds A to Z only, independent of the locale; bytes of a UTF-8 sequence are compared exactly.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Bytes that would break the line structure are written as \xHH.
bool NeedsEscape(char c)
{
    return c == '\\' || c == '\n' || c == '\r' || c == '=' || c == '[' || c == ']';
}

// An equals sign, byte 0x3D, becomes \x3D. The backslash is escaped too, so a value that really
// contains the text \x3D is written as \x5Cx3D and comes back unchanged.
std::string Escape(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The cast to unsigned char below keeps the shift from working on a negative value where
        // char is signed.
        if (NeedsEscape(c)) {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The reverse of Escape. A backslash that doesn't begin a complete \xHH is kept as it stands, so
// hand-written text with single backslashes still loads.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
            HexValue(text[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// For /a/b/file it makes /a, then /a/b; the last part has no slash after it and is left to the
// file. The search starts at 1 to skip the root slash. Results are ignored because a folder that
// already exists also reports an error, and a real failure shows when the file is opened.
void MakeParentFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

} // namespace

ProfileStore::ProfileStore(std::string path) : path_(std::move(path)) {}

void ProfileStore::LoadOnce()
{
    if (loaded_) {
        return;
    }
    // Set before reading, so a missing file counts as an empty profile and isn't tried again.
    loaded_ = true;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = Unescape(line.substr(1, line.size() - 2));
            // A section that appears twice in the file is merged into its first occurrence,
            // because FindSection would not reach a second one.
            current = FindSection(name);
            if (current == nullptr) {
                sections_.push_back({name, {}});
                // Adding a section can move the vector's elements, so the pointer is taken after
                // the push.
                current = &sections_.back();
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines before the first section header or without an equals sign are dropped, and the
        // next save leaves them out.
        if (current == nullptr || equals == std::string::npos) {
            continue;
        }
        // The first equals sign splits the line; Escape leaves none unescaped inside a name. Of
        // repeated entry names, Get finds the first.
        current->entries.push_back({Unescape(line.substr(0, equals)), Unescape(line.substr(equals + 1))});
    }
}

ProfileStore::Section* ProfileStore::FindSection(const std::string& name)
{
    const auto found =
        std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return SameName(s.name, name); });
    return found != sections_.end() ? &*found : nullptr;
}

// On false the caller's value is left untouched.
bool ProfileStore::Get(const std::string& section, const std::string& entry, std::string& value)
{
    LoadOnce();
    const Section* found = FindSection(section);
    if (found == nullptr) {
        return false;
    }
    for (const Entry& e : found->entries) {
        if (SameName(e.name, entry)) {
            value = e.value;
            return true;
        }
    }
    return false;
}

bool ProfileStore::Set(const std::string& section, const std::string& entry, const std::string& value)
{
    LoadOnce();
    Section* target = FindSection(section);
    if (target == nullptr) {
        sections_.push_back({section, {}});
        target = &sections_.back();
    }
    const auto found = std::find_if(target->entries.begin(), target->entries.end(),
                                    [&](const Entry& e) { return SameName(e.name, entry); });
    if (found != target->entries.end()) {
        // The name keeps its earlier spelling; just the value changes.
        found->value = value;
    } else {
        target->entries.push_back({entry, value});
    }
    return Changed();
}

bool ProfileStore::Remove(const std::string& section, const std::string& entry)
{
    LoadOnce();
    Section* target = FindSection(section);
    if (target == nullptr) {
        // Nothing to remove means nothing to write, so the file isn't touched.
        return true;
    }
    const auto found = std::find_if(target->entries.begin(), target->entries.end(),
                                    [&](const Entry& e) { return SameName(e.name, entry); });
    if (found == target->entries.end()) {
        return true;
    }
    target->entries.erase(found);
    return Changed();
}

void ProfileStore::BeginChangeSet()
{
    ++changeSets_;
}

bool ProfileStore::EndChangeSet()
{
    // An end without a begin is ignored, inner ends just count down, and a set that changed
    // nothing doesn't write.
    if (changeSets_ == 0 || --changeSets_ > 0 || !pending_) {
        return true;
    }
    pending_ = false;
    return Save();
}

// True inside a change set means the change is queued; whether it reached the disk is known from
// the outermost EndChangeSet.
bool ProfileStore::Changed()
{
    if (changeSets_ > 0) {
        pending_ = true;
        return true;
    }
    return Save();
}

bool ProfileStore::Save() const
{
    std::string text;
    for (const Section& section : sections_) {
        text += "[" + Escape(section.name) + "]\n";
        for (const Entry& e : section.entries) {
            text += Escape(e.name) + "=" + Escape(e.value) + "\n";
        }
    }
    MakeParentFolders(path_);
    ReplacingFile file(kNewProfileMode);
    if (!file.Open(path_, CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    // If writing or closing throws, the destructor of the local file discards the temporary and
    // the old profile stays.
    try {
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}
