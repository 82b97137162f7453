#pragma once

#include "daq/DigitalIoBackend.h"
#include "support/sim/SimulatedCard.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

// The digital I/O board with simulated cards on its register bus, as the board library's backend.
// It answers one board number. A register write is latched when the strobe port goes from idle
// (3) to write (1) while the data port is an output; every read of the data port while it is an
// input is served by the addressed register (strobed or not), and an address no card answers
// floats at 0xFF. Both the port calls and the decoded register accesses are traced.
// The board library remembers how it configured the ports for the life of the process, so a
// test program keeps one board (cards come and go) as a real machine would.
class SimulatedCardBoard final : public DigitalIoBackend {
public:
    enum class PortAction { Configure, Out, In };
    struct PortCall {
        PortAction action;
        int port;
        unsigned value; // direction, value written or value read
        bool operator==(const PortCall& other) const
        {
            return action == other.action && port == other.port && value == other.value;
        }
        friend void PrintTo(const PortCall& call, std::ostream* out)
        {
            static const char* const kActions[] = {"configure", "out", "in"};
            *out << kActions[static_cast<int>(call.action)] << '(' << call.port << ", " << call.value << ')';
        }
    };
    struct RegisterAccess {
        bool write;
        std::uint8_t address;
        std::uint8_t value;
        bool operator==(const RegisterAccess& other) const
        {
            return write == other.write && address == other.address && value == other.value;
        }
        friend void PrintTo(const RegisterAccess& access, std::ostream* out)
        {
            *out << (access.write ? "W(" : "R(") << std::hex << "0x" << int{access.address} << ", 0x"
                 << int{access.value} << std::dec << ')';
        }
    };

    explicit SimulatedCardBoard(int boardNumber = 0, int boardType = 40);

    // Places a card at the register block of a card index (0 to 3).
    void Attach(unsigned cardIndex, SimulatedCard& card);
    void DetachAll() { cards_.fill(nullptr); }
    void SetBoardNumber(int boardNumber) { boardNumber_ = boardNumber; }
    void SetBoardType(int boardType) { boardType_ = boardType; }

    const std::vector<PortCall>& PortCalls() const { return portCalls_; }
    const std::vector<RegisterAccess>& RegisterAccesses() const { return registers_; }
    void ClearTraces();

    int GetConfig(int infoType, int boardNum, int devNum, int configItem, int& configVal) override;
    int ConfigurePort(int boardNum, int portNum, int direction) override;
    int Output(int boardNum, int portNum, unsigned short value) override;
    int Input(int boardNum, int portNum, unsigned short& value) override;

private:
    SimulatedCard* CardAt(std::uint8_t address) const;

    int boardNumber_;
    int boardType_;
    std::array<SimulatedCard*, 4> cards_{};
    int dataDirection_ = 0;
    std::uint8_t data_ = 0;
    std::uint8_t address_ = 0;
    std::uint8_t strobes_ = 3;
    std::vector<PortCall> portCalls_;
    std::vector<RegisterAccess> registers_;
};

// The one board of a test program, answering board number 0 with an accepted type until a test
// changes it.
SimulatedCardBoard& SharedSimulatedCardBoard();
