#pragma once

#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <cstddef>
#include <memory>
#include <string>

// Line errors that ClearCommError reports (and clears).
constexpr DWORD CE_RXOVER = 0x0001;
constexpr DWORD CE_OVERRUN = 0x0002;
constexpr DWORD CE_RXPARITY = 0x0004;
constexpr DWORD CE_FRAME = 0x0008;
constexpr DWORD CE_BREAK = 0x0010;

// Queue state of a serial port: bytes received and not yet read, bytes not yet sent.
struct COMSTAT {
    DWORD cbInQue;
    DWORD cbOutQue;
};

// A serial device (a tty, or the slave end of a pseudo-terminal) in raw mode: 8 data bits,
// no parity, one stop bit, no flow control, no character translation. Reads never wait; they
// take what the driver has queued. The descriptor closes with the object.
class TAV_WIN32_API SerialPort {
public:
    // Null when the device cannot be opened, is not a terminal or refuses the settings; errno
    // then tells why.
    static std::unique_ptr<SerialPort> Open(const std::string& device, DWORD baudRate);

    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Blocks until every byte is handed to the driver; false on a failure.
    bool Write(const char* data, std::size_t count);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }

    // Reads at most count queued bytes; 0 when nothing is queued or on a failure.
    std::size_t Read(char* buffer, std::size_t count);

    // The line errors since the previous call (CE_*, 0 where the driver keeps no counters) and
    // the queue state. FALSE when the driver does not answer.
    BOOL ClearCommError(DWORD* errors, COMSTAT* status);

    // Discards every received byte that was not read yet.
    BOOL PurgeInput();

private:
    struct LineErrorCounts {
        int frame = 0;
        int overrun = 0;
        int parity = 0;
        int breaks = 0;
        int bufferOverrun = 0;
    };

    explicit SerialPort(int descriptor);
    DWORD TakeLineErrors();

    int descriptor_;
    LineErrorCounts lastCounts_;
};
