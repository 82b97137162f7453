/*
 * Carries coded commands over a serial port and recognises each answer by its first letter. Query
 * does the whole exchange under the port's lock; CheckStatus and SendCommand are built on it,
 * while SetSpeed only writes and waits for no answer. Copies of a link hold the same SharedPort,
 * so closing one closes them all. A command left unanswered ends the process.
 */
#include "document/CSerialLink.h"

#include "services/MessageBoxService.h"
#include "win32/Clock.h"
#include "win32/DebugOutput.h"
#include "win32/SerialPort.h"
#include "win32/WorkerThread.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

// The record outlives the port inside it, so a copy of the link made earlier finds a null file
// after a close, not a dangling pointer. The file is read and changed only under the lock once the
// record is shared.
struct CSerialLink::SharedPort {
    std::mutex lock;
    std::unique_ptr<SerialPort> file; // null once closed
};

namespace {

constexpr DWORD kAcknowledgeTimeoutMs = 30000;
constexpr unsigned kAfterCommandDelayMs = 10;
constexpr char kNoAcknowledgement = '\0';
constexpr const char* kNoCommunicationText =
    "No communication with Tessarine.\nCheck the configuration. Program aborted.";
constexpr const char* kNoCommunicationCaption = "Tessarine Viewer";

// Room for the longest status reply and its terminator.
using ReplyBuffer = std::array<char, 64>;

// A code missing from this table has no letter to wait for, so Query sends nothing for it and
// returns an empty string.
char AcknowledgementFor(int code)
{
    switch (code) {
    case 200:
    case 220:
    case 240:
        return 'P';
    case 300: case 320: case 340: case 360: case 380: case 400: case 420: case 440:
    case 460: case 480: case 500: case 520: case 540: case 560: case 1200:
        return 'N';
    case 600:
        return 'D';
    case 1220:
        return 'B';
    default:
        return kNoAcknowledgement;
    }
}

std::string FormatCommand(const char* format, int value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

struct StageSpeeds {
    int ramp;
    int speed;
    int final;
};

// False for a mode other than the two head flags.
bool SpeedsFor(int mode, int code, StageSpeeds& speeds)
{
    // These three codes select the slower set: mode 1 with code 320 gives 100, 100 and 8, with
    // code 360 it gives 150, 150 and 12.
    const bool slowMove = code == 300 || code == 320 || code == 340;
    switch (mode) {
    case 0:
        speeds = slowMove ? StageSpeeds{100, 100, 10} : StageSpeeds{200, 200, 15};
        return true;
    case 1:
        speeds = slowMove ? StageSpeeds{100, 100, 8} : StageSpeeds{150, 150, 12};
        return true;
    default:
        return false;
    }
}

// Reads what is queued into the reply from `at`, keeping room for the terminator.
void ReadQueued(SerialPort& port, ReplyBuffer& reply, std::size_t at)
{
    DWORD errors = 0;
    COMSTAT status{};
    if (!port.ClearCommError(&errors, &status) || status.cbInQue == 0) {
        return;
    }
    // With nothing read yet 63 bytes fit, after 5 bytes 58; the terminator written below therefore
    // stays inside the buffer even when the reply fills it.
    const std::size_t room = reply.size() - 1 - at;
    const std::size_t got = port.Read(reply.data() + at, std::min<std::size_t>(status.cbInQue, room));
    reply[at + got] = '\0';
}

// Polls without sleeping; every read lands at the start of the reply.
bool AwaitAcknowledgement(SerialPort& port, char letter, ReplyBuffer& reply)
{
    // The unsigned difference from this start stays right when the millisecond clock wraps to
    // zero.
    const DWORD start = timeGetTime();
    do {
        ReadQueued(port, reply, 0);
        if (reply[0] == letter) {
            return true;
        }
    } while (timeGetTime() - start <= kAcknowledgeTimeoutMs);
    return false;
}

// Anything but an unsigned decimal number two characters into the reply is unreadable.
bool ReadStatusNumber(const std::string& reply, long& number)
{
    if (reply.size() < 3) {
        return false;
    }
    // The length test above keeps this offset inside the text: "B 6" is the shortest form that
    // passes and gives 6.
    const char* digits = reply.c_str() + 2;
    char* end = nullptr;
    number = std::strtol(digits, &end, 10);
    return end != digits;
}

[[noreturn]] void EndForNoAnswer()
{
    // Off the GUI thread (the acquisition worker) the notice goes to stderr only.
    if (WorkerThread::IsWorkerThread()) {
        std::fprintf(stderr, "%s: %s\n", kNoCommunicationCaption, kNoCommunicationText);
    } else {
        ShowMessageBox(kNoCommunicationText, kNoCommunicationCaption, MB_OK | MB_ICONSTOP);
    }
    // _Exit runs no destructors or exit handlers and need not flush streams, so the notice on
    // stderr and other buffered output are flushed first.
    std::fflush(nullptr);
    std::_Exit(CSerialLink::kNoAnswerExitCode);
}

} // namespace

BOOL CSerialLink::Open(const std::string& device, DWORD baudRate)
{
    Close();
    std::unique_ptr<SerialPort> file = SerialPort::Open(device, baudRate);
    if (!file) {
        return FALSE;
    }
    // A fresh record, not the old one refilled: copies made before this call keep the old, closed
    // port and must be copied again to use the new one.
    m_port = std::make_shared<SharedPort>();
    m_port->file = std::move(file);
    return TRUE;
}

BOOL CSerialLink::Close()
{
    if (m_port) {
        // Taking the lock makes a close wait until a command running on another thread has had its
        // answer.
        const std::lock_guard<std::mutex> hold(m_port->lock);
        m_port->file.reset();
    }
    return TRUE;
}

bool CSerialLink::IsOpen() const
{
    if (!m_port) {
        return false;
    }
    const std::lock_guard<std::mutex> hold(m_port->lock);
    return m_port->file != nullptr;
}

void CSerialLink::SetSpeed(int mode, int code)
{
    StageSpeeds speeds{};
    if (!m_port || !SpeedsFor(mode, code, speeds)) {
        return;
    }
    const std::lock_guard<std::mutex> hold(m_port->lock);
    // Checked under the lock, since another copy of the link may have closed the port.
    if (SerialPort* port = m_port->file.get()) {
        port->Write(FormatCommand("R %d\r", speeds.ramp));
        port->Write(FormatCommand("S %d\r", speeds.speed));
        port->Write(FormatCommand("F %d\r", speeds.final));
    }
}

std::string CSerialLink::Query(int code)
{
    const char letter = AcknowledgementFor(code);
    if (!m_port || letter == kNoAcknowledgement) {
        return {};
    }
    std::unique_lock<std::mutex> hold(m_port->lock);
    SerialPort* port = m_port->file.get();
    if (port == nullptr) {
        return {};
    }
    // Bytes left from an earlier reply must not be taken for this one's acknowledgement.
    port->PurgeInput();
    const std::string select = FormatCommand("Y %d\r", code);
    port->Write(select);
    port->Write("X\r");
    OutputDebugString(("\n" + select).c_str());
    Delay(kAfterCommandDelayMs);

    ReplyBuffer reply{};
    if (!AwaitAcknowledgement(*port, letter, reply)) {
        // The process is about to end, but the notice may stay up for a while. Closing the port
        // and releasing the lock first lets other threads find the link closed instead of blocking
        // on it.
        m_port->file.reset();
        hold.unlock();
        EndForNoAnswer();
    }
    // The letter may arrive ahead of the rest of the reply; this wait, still under the lock, gives
    // the remaining bytes time to queue.
    Delay(m_settleTime);
    // The rest of a reply that came in pieces.
    ReadQueued(*port, reply, std::strlen(reply.data()));
    return reply.data();
}

BOOL CSerialLink::CheckStatus()
{
    if (!IsOpen()) {
        return FALSE;
    }
    // Code 200 is sent ahead of the status request and its reply is dropped.
    Query(200);
    long status = 0;
    if (!ReadStatusNumber(Query(1220), status)) {
        return FALSE;
    }
    // Bit 1 set means not ready: a status of 2 or 3 gives FALSE, 1 or 4 gives TRUE.
    return (status & 2) != 0 ? FALSE : TRUE;
}

void CSerialLink::SendCommand(int code)
{
    Query(code);
}

void CSerialLink::Delay(unsigned ms)
{
    const DWORD start = timeGetTime();
    while (timeGetTime() - start < ms) {
    }
}
