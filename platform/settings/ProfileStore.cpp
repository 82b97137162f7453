/*
 * Keeps the profile in memory as ordered sections of entries and rewrites the whole file after a
 * change. The first Get, Set or Remove loads the file; later ones work on memory. Set and Remove
 * end in Changed, which saves at once or, inside a change set, leaves it to the outermost
 * EndChangeSet. Names and values are escaped on the way out and unescaped on the way in. A file
 * that couldn't be read or parsed blocks saving for the life of the store, while changes still
 * apply in memory.
 */
#include "settings/ProfileStore.h"

#include "files/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The profile is the user's own.
constexpr mode_t kNewProfileMode = 0600;

bool SameName(const std::string& a, const std::string& b)
{
    // The size test comes first so that equal never runs past the end of b. Only A to Z are
    // folded, independent of the locale; other bytes must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Bytes that would break the line structure are written as \xHH.
bool NeedsEscape(char c)
{
    // The backslash is included so that a value already holding the text \x41 comes back as that
    // text and not as A.
    return c == '\\' || c == '\n' || c == '\r' || c == '=' || c == '[' || c == ']';
}

std::string Escape(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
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

// Gives -1 for anything but a hex digit. Lower case is accepted although Escape writes upper case.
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

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that doesn't start a full \xHH is kept as it is, so a hand-written C:\temp
        // survives. \x5B gives 5 * 16 + 11 = 91, the opening bracket.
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

// Missing is the normal first start, and the file may be created later; Unreadable means something
// is there that must not be overwritten.
enum class ProfileRead { Missing, Read, Unreadable };

// Owns the descriptor and closes it on every return path of the reader. Copying is disabled
// because two owners would close it twice; a negative descriptor is allowed and ignored.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    const int fd_;
};

// The whole text of a regular file of at most `limit` bytes. A FIFO, a device or a directory is
// opened without blocking and left unread.
ProfileRead ReadProfileText(const std::string& path, std::size_t limit, std::string& text)
{
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Fd() < 0) {
        return errno == ENOENT ? ProfileRead::Missing : ProfileRead::Unreadable;
    }
    struct stat status {};
    // The check uses the open descriptor, not the path, so it describes the very file that is read
    // below.
    if (::fstat(file.Fd(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > limit) {
        return ProfileRead::Unreadable;
    }
    // One byte more than allowed tells a file that grew since.
    text.resize(limit + 1);
    std::size_t size = 0;
    // A read may return less than asked, so it repeats until the end of the file or a full buffer;
    // an interrupted read is simply tried again.
    while (size < text.size()) {
        const ssize_t got = ::read(file.Fd(), &text[size], text.size() - size);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ProfileRead::Unreadable;
        }
        size += static_cast<std::size_t>(got);
    }
    if (size > limit) {
        return ProfileRead::Unreadable;
    }
    text.resize(size);
    return ProfileRead::Read;
}

void MakeParentFolders(const std::string& path)
{
    // The search starts at 1 to skip the root slash: /a/b/profile tries /a, then /a/b, and not the
    // file itself. Results are ignored because existing folders fail too; a folder that is really
    // missing makes the Open that follows fail.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

bool WriteProfileText(const std::string& path, const std::string& text)
{
    MakeParentFolders(path);
    ReplacingFile file(kNewProfileMode);
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    // Open reports failure by its result but writing and closing may throw; both become false for
    // Save.
    try {
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

} // namespace

ProfileStore::ProfileStore(std::string path, TroubleReport report) : path_(std::move(path)), report_(std::move(report))
{
}

void ProfileStore::LoadOnce()
{
    if (loaded_) {
        return;
    }
    // Set before reading, so a failed load is neither repeated nor reported again on each access.
    loaded_ = true;
    std::string text;
    switch (ReadProfileText(path_, kMaxFileBytes, text)) {
    case ProfileRead::Missing:
        return;
    case ProfileRead::Read:
        if (Parse(text)) {
            return;
        }
        // Parse may have added sections before it met the bad line; half a profile must not pass
        // for the whole.
        sections_.clear();
        break;
    case ProfileRead::Unreadable:
        break;
    }
    unreadable_ = true;
    ReportOnce("The settings file\n" + path_ +
               "\ncannot be read. The program starts on its default settings and leaves that file as it is.");
}

bool ProfileStore::Parse(const std::string& text)
{
    Section* current = nullptr;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline ends at the end of the text; start then lies past it and
        // the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A hand-edited profile may carry Windows line ends and comments; the program writes neither.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == ';') {
            continue;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = Unescape(line.substr(1, line.size() - 2));
            // A section that appears twice is merged into the first, so lookups find the entries
            // of both.
            current = FindSection(name);
            if (current == nullptr) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (line.empty()) {
            continue;
        }
        // An entry before any section, or a line without '=', rejects the whole file. The first
        // '=' divides the line, so a=b=c reads as a with the value b=c.
        if (current == nullptr || equals == std::string::npos) {
            return false;
        }
        current->entries.push_back({Unescape(line.substr(0, equals)), Unescape(line.substr(equals + 1))});
    }
    return true;
}

// The pointer leads into sections_ and is good only until a section is added, which may move them
// all.
ProfileStore::Section* ProfileStore::FindSection(const std::string& name)
{
    const auto found =
        std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return SameName(s.name, name); });
    return found != sections_.end() ? &*found : nullptr;
}

// Leaves value untouched when nothing is found, so a caller can put its default there first. Of
// duplicate entries the first wins.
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

// The new value holds in memory even when the answer is false, which tells only that the file did
// not take it. An equal value is written as well.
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
    // Nothing to remove means nothing to write. A section that loses its last entry stays and is
    // saved as a bare header.
    if (target == nullptr) {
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
    // The order of the tests matters: an unmatched end stops at zero before the decrement. With
    // two sets open, the first end lowers the count to 1 and returns; the second reaches 0 and
    // saves if something changed.
    if (changeSets_ == 0 || --changeSets_ > 0 || !pending_) {
        return true;
    }
    pending_ = false;
    return Save();
}

bool ProfileStore::Changed()
{
    if (changeSets_ == 0) {
        return Save();
    }
    pending_ = true;
    // Answers from what is known so far; the save itself is still tried when the set ends.
    return Writable();
}

void ProfileStore::ReportOnce(const std::string& message)
{
    if (!reported_ && report_) {
        // Marked before the call, so trouble raised from within the report can't report again.
        // Without a callback nothing is marked.
        reported_ = true;
        report_(message);
    }
}

bool ProfileStore::Save()
{
    if (unreadable_) {
        return false;
    }
    std::string text;
    for (const Section& section : sections_) {
        text += "[" + Escape(section.name) + "]\n";
        for (const Entry& e : section.entries) {
            text += Escape(e.name) + "=" + Escape(e.value) + "\n";
        }
    }
    // Set anew by each attempt, so one success after a failure makes the store writable again.
    saveFailed_ = !WriteProfileText(path_, text);
    if (saveFailed_) {
        ReportOnce("The settings cannot be saved to\n" + path_ + "\nChanges to them last until the program ends.");
    }
    return !saveFailed_;
}
