/*
 * Drives a Linux terminal device through termios and ioctl. Open checks the speed, opens the
 * device, makes it raw and takes the driver's error counters as a baseline, giving up at the first
 * step that fails. From then on Write blocks while Read returns at once. ClearCommError turns
 * counters that moved since the last look into CE_ flags, with lastCounts_ carrying the old values
 * from call to call.
 */
#include "win32/SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct BaudRate {
    DWORD bitsPerSecond;
    speed_t speed;
};

constexpr BaudRate kBaudRates[] = {
    {1200, B1200},   {2400, B2400},   {4800, B4800},     {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600},   {115200, B115200},
};

bool SpeedOf(DWORD bitsPerSecond, speed_t& speed)
{
    for (const BaudRate& rate : kBaudRates) {
        if (rate.bitsPerSecond == bitsPerSecond) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

bool MakeRaw(int descriptor, speed_t speed)
{
    termios settings{};
    if (::tcgetattr(descriptor, &settings) != 0) {
        return false;
    }
    ::cfmakeraw(&settings);
    // cfmakeraw leaves the stop bits and hardware flow control as it found them, so they are
    // cleared here. CLOCAL ignores the modem lines and CREAD turns the receiver on.
    settings.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    settings.c_cflag |= CLOCAL | CREAD | CS8;
    // With both at 0, a read returns at once with whatever is queued, even though the descriptor
    // is in blocking mode.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetspeed(&settings, speed) != 0) {
        return false;
    }
    return ::tcsetattr(descriptor, TCSANOW, &settings) == 0;
}

// Opened without waiting for a carrier, then switched back to blocking writes.
int OpenTerminal(const std::string& device)
{
    // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
    const int descriptor = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return -1;
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    // If O_NONBLOCK stayed on, a full output queue would make Write fail with EAGAIN instead of
    // waiting.
    if (!::isatty(descriptor) || flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // close may overwrite errno, from which the caller of Open learns the reason, so it is
        // kept across the call.
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
        return -1;
    }
    return descriptor;
}

} // namespace

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& device, DWORD baudRate)
{
    speed_t speed = B0;
    if (!SpeedOf(baudRate, speed)) {
        // No system call has failed at this point, so errno is set by hand for a rate that is not
        // in the table.
        errno = EINVAL;
        return nullptr;
    }
    const int descriptor = OpenTerminal(device);
    if (descriptor < 0) {
        return nullptr;
    }
    if (!MakeRaw(descriptor, speed)) {
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
        return nullptr;
    }
    std::unique_ptr<SerialPort> port(new SerialPort(descriptor));
    // The driver may have counted errors before this open; taking them now keeps them out of the
    // first ClearCommError.
    port->TakeLineErrors();
    return port;
}

SerialPort::SerialPort(int descriptor) : descriptor_(descriptor) {}

SerialPort::~SerialPort()
{
    ::close(descriptor_);
}

bool SerialPort::Write(const char* data, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        // write may accept only part of the data, so done advances and the rest follows. On a
        // failure, bytes already accepted are not taken back.
        const ssize_t written = ::write(descriptor_, data + done, count - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::size_t SerialPort::Read(char* buffer, std::size_t count)
{
    ssize_t got = -1;
    do {
        got = ::read(descriptor_, buffer, count);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

BOOL SerialPort::ClearCommError(DWORD* errors, COMSTAT* status)
{
    int received = 0;
    int unsent = 0;
    // The queue sizes are asked for first: when that fails, the line errors have not been taken
    // and remain for the next call.
    if (::ioctl(descriptor_, FIONREAD, &received) != 0 || ::ioctl(descriptor_, TIOCOUTQ, &unsent) != 0) {
        return FALSE;
    }
    // Taken even when errors is null, so such a call still clears them.
    const DWORD lineErrors = TakeLineErrors();
    if (errors != nullptr) {
        *errors = lineErrors;
    }
    if (status != nullptr) {
        status->cbInQue = static_cast<DWORD>(received);
        status->cbOutQue = static_cast<DWORD>(unsent);
    }
    return TRUE;
}

BOOL SerialPort::PurgeInput()
{
    return ::tcflush(descriptor_, TCIFLUSH) == 0 ? TRUE : FALSE;
}

// UART drivers count line errors; pseudo-terminals and USB adapters without counters report none.
DWORD SerialPort::TakeLineErrors()
{
    serial_icounter_struct counts{};
    if (::ioctl(descriptor_, TIOCGICOUNT, &counts) != 0) {
        return 0;
    }
    DWORD errors = 0;
    // Only a change counts, not its size: going from 2 to 5 framing errors sets CE_FRAME once.
    // Testing for inequality also holds when a counter wraps around.
    if (counts.frame != lastCounts_.frame) {
        errors |= CE_FRAME;
    }
    if (counts.overrun != lastCounts_.overrun) {
        errors |= CE_OVERRUN;
    }
    if (counts.parity != lastCounts_.parity) {
        errors |= CE_RXPARITY;
    }
    if (counts.brk != lastCounts_.breaks) {
        errors |= CE_BREAK;
    }
    if (counts.buf_overrun != lastCounts_.bufferOverrun) {
        errors |= CE_RXOVER;
    }
    lastCounts_ = {counts.frame, counts.overrun, counts.parity, counts.brk, counts.buf_overrun};
    return errors;
}
