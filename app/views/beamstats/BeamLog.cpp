/*
 * Forms the pieces of a log line and writes bytes to a log file or a terminal device through POSIX
 * descriptors. LogPiece joins text, quotes and delimiter without touching any output. OpenFile and
 * OpenPort check what a name leads to before they hand out a LogOutput, which owns its descriptor
 * and closes it when destroyed. Null is the only sign of a failed opening, so callers must test
 * for it.
 */
#include "views/beamstats/BeamLog.h"

#include "mfc/StringTable.h"
#include "resources/BeamStatisticsIds.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/beamstats/BeamRowStatistics.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Indexed by the delimiter number itself; entry 0 only fills the place, as DelimiterText never
// reads it.
constexpr const char* kDelimiters[] = {"\r\n", "\r\n", "\t", ";", ",", " "};
constexpr std::size_t kCountBlock = 16383;

std::string Quoted(const CString& text)
{
    return "\"" + text + "\"";
}

// Counting stops at the limit: logging stops there whatever the file holds beyond it.
int CountLineFeeds(int descriptor)
{
    int count = 0;
    char block[kCountBlock];
    ssize_t got = 0;
    // The end of the file and a read error both end the count.
    while (count < kLogLineLimit && (got = ::read(descriptor, block, sizeof block)) > 0) {
        count += static_cast<int>(std::count(block, block + got, '\n'));
    }
    // The last block can carry the count past the limit: 16380 and then 10 more would give 16390,
    // which is returned as 16383.
    return std::min(count, kLogLineLimit);
}

// An existing regular file opened for appending, without waiting on a pipe or device; -1 with
// errno for anything else (EINVAL for what is not a regular file).
int OpenExistingLog(const std::string& path)
{
    // Opened for reading too, because the line feeds are counted through the same descriptor.
    // Without O_CREAT a missing file fails with ENOENT, which OpenFile waits for.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return -1;
    }
    struct stat status {};
    // The checks use the open descriptor, so they concern the very file that will be written.
    // Setting the flags without O_NONBLOCK makes later writes wait again.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(descriptor, F_SETFL, O_RDWR) != 0) {
        ::close(descriptor);
        // Set after close, which may change errno itself. It must not read ENOENT here, or
        // OpenFile would try to create the file.
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

} // namespace

const char* DelimiterText(std::uint32_t delimiter)
{
    return delimiter >= 1 && delimiter <= 5 ? kDelimiters[delimiter] : kDelimiters[1];
}

CString DelimiterName(std::uint32_t delimiter)
{
    // Strings Tab, Semicolon, Comma, Space stand for delimiters 2 to 5.
    return delimiter >= 2 && delimiter <= 5 ? LoadString(IDS_DELIMITER_TAB + delimiter - 2) : CString();
}

std::uint32_t DelimiterFromName(const CString& name)
{
    for (std::uint32_t delimiter = 2; delimiter <= 5; ++delimiter) {
        if (name == DelimiterName(delimiter)) {
            return delimiter;
        }
    }
    return 1;
}

std::string LogPiece(const CString& text, bool quote, bool header, std::uint32_t delimiter,
                     std::uint32_t shownStatistics)
{
    const std::string d = DelimiterText(delimiter);
    if (!header) {
        return (quote ? Quoted(text) : text) + d;
    }
    if (!quote) {
        return {};
    }
    // With Value and Mean shown (0x03), delimiter 4 and the name A, the piece is "A","Mean", with
    // a comma after each. The bit of a statistic is 1 shifted by its number, which matches the
    // kShow constants.
    std::string piece = (shownStatistics & kShowValue) != 0 ? Quoted(text) + d : std::string();
    for (int s = kMean; s < kStatisticCount; ++s) {
        if ((shownStatistics & (1u << s)) != 0) {
            piece += Quoted(StatisticHeading(static_cast<BeamStatistic>(s))) + d;
        }
    }
    return piece;
}

std::unique_ptr<LogOutput> LogOutput::OpenFile(const std::string& path, int* lineCount)
{
    *lineCount = 0;
    int descriptor = OpenExistingLog(path);
    if (descriptor >= 0) {
        *lineCount = CountLineFeeds(descriptor);
        // The file is not opened with O_APPEND, and counting may stop midway, so the position must
        // be moved to the end by hand.
        if (::lseek(descriptor, 0, SEEK_END) < 0) {
            ::close(descriptor);
            return nullptr;
        }
    } else if (errno == ENOENT) {
        // O_EXCL makes this fail if a file has appeared since the first attempt, so nothing
        // existing is opened unchecked.
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    // The constructor is private, which rules out std::make_unique.
    return descriptor >= 0 ? std::unique_ptr<LogOutput>(new LogOutput(descriptor)) : nullptr;
}

// "com3:" gives /dev/ttyS2. "COM0" and "COM123" are no port names and do not start with /dev/, so
// they give an empty path.
std::string LogOutput::PortDevicePath(const std::string& name)
{
    // "COMn:" (the colon optional, any case) for n from 1 to 99.
    std::string digits = name.size() > 3 && strncasecmp(name.c_str(), "COM", 3) == 0 ? name.substr(3) : std::string();
    if (!digits.empty() && digits.back() == ':') {
        digits.pop_back();
    }
    // At most two digits also keep std::stoi within range.
    const bool isComName = !digits.empty() && digits.size() <= 2 && digits[0] != '0' &&
                           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (isComName) {
        return "/dev/ttyS" + std::to_string(std::stoi(digits) - 1);
    }
    return name.rfind("/dev/", 0) == 0 ? name : std::string();
}

std::unique_ptr<LogOutput> LogOutput::OpenPort(const std::string& name)
{
    const std::string device = PortDevicePath(name);
    struct stat status {};
    if (device.empty() || ::stat(device.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
        return nullptr;
    }
    // O_NOCTTY keeps the device from becoming the controlling terminal of the process, and
    // O_NONBLOCK keeps the opening from waiting for a carrier.
    const int descriptor = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    // Clearing the flags restores blocking, so that a busy line makes Write wait instead of
    // failing with EAGAIN.
    if (!::isatty(descriptor) || ::fcntl(descriptor, F_SETFL, 0) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<LogOutput>(new LogOutput(descriptor));
}

LogOutput::~LogOutput()
{
    ::close(descriptor_);
}

bool LogOutput::Write(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A single call may take only part of the bytes, so the rest is offered again from where
        // it stopped.
        const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 counts as a failure too, since repeating it could loop forever.
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}
