#pragma once

#include "win32/WinTypes.h"

#include <memory>
#include <string>

// The command link to the rotation stage: short ASCII commands ended by a carriage return,
// acknowledged by one letter from the stage. A small record copied by value; the copies share
// one port, and one lock on it keeps every command and its acknowledgement together.
class CSerialLink {
public:
    static constexpr DWORD kDefaultBaudRate = 9600;
    // Exit code of the process when the stage does not answer.
    static constexpr int kNoAnswerExitCode = 13;

    // Opens the device (raw, 8N1, no flow control) and makes the link usable; a link open
    // before is closed first. The program itself never opens the link.
    BOOL Open(const std::string& device, DWORD baudRate = kDefaultBaudRate);
    BOOL Close();
    bool IsOpen() const;

    // Sends the speed commands for the coming move; mode is the head flag (0 or 1).
    void SetSpeed(int mode, int code);
    // Sends the command code and waits for its acknowledgement letter; ends the process when
    // none comes within 30 s. Returns the stage's reply.
    std::string Query(int code);
    // 1 when the stage reports ready, 0 when not ready, not open or the status is unreadable.
    BOOL CheckStatus();
    void SendCommand(int code);
    // Busy wait on the millisecond clock.
    static void Delay(unsigned ms);

private:
    struct SharedPort;

    std::shared_ptr<SharedPort> m_port;
    DWORD m_settleTime = 250;
};
