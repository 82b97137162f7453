#pragma once

#include "mfc/CString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Refreshes counted in a log file (its line feeds when opened included) before logging stops.
constexpr int kLogLineLimit = 16383;

// The log delimiters 1 to 5 as written ("\r\n", tab, ";", ",", blank); an unknown one is 1.
const char* DelimiterText(std::uint32_t delimiter);
// The dialog's names of delimiters 2 to 5; empty for any other.
CString DelimiterName(std::uint32_t delimiter);
// 5, 4, 3, 2 for "Space", "Comma", "Semicolon", "Tab" (exact); 1 for anything else.
std::uint32_t DelimiterFromName(const CString& name);

// One piece of a log line, as UTF-8 text. A header piece carries the row name (only when the
// Value statistic is shown) and then the quoted headings of the other shown statistics; any other
// piece is the text, quoted when asked, then the delimiter. A header piece that is not quoted
// gives nothing.
std::string LogPiece(const CString& text, bool quote, bool header, std::uint32_t delimiter,
                     std::uint32_t shownStatistics);

// An open log output: a file appended to, or a serial device written as it is configured.
class LogOutput {
public:
    // Opens an existing regular file for appending and counts its line feeds into *lineCount (up
    // to kLogLineLimit); creates the file only when it does not exist. Null when neither works
    // and for a folder, device or pipe, which are never waited on; an existing file is never
    // truncated.
    static std::unique_ptr<LogOutput> OpenFile(const std::string& path, int* lineCount);
    // Opens a serial device for writing without changing its settings. "COMn:" names
    // /dev/ttyS(n-1); any other name must be the path of a terminal device. Null for anything
    // else: a name that is no serial device is never opened for writing.
    static std::unique_ptr<LogOutput> OpenPort(const std::string& name);
    // The device a port name stands for; empty when the name is none.
    static std::string PortDevicePath(const std::string& name);

    ~LogOutput();
    LogOutput(const LogOutput&) = delete;
    LogOutput& operator=(const LogOutput&) = delete;

    // Writes the bytes whole; false on a failure.
    bool Write(const std::string& bytes);

private:
    explicit LogOutput(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};
