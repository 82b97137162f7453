#pragma once

#include <cstdint>

// The card bus on the board's ports: port A carries data, port B the register address and port CL
// the strobes (3 idle, 1 write, 2 read). Port A is turned round only when the direction changes.
class RegisterBus {
public:
    // Forgets the ports' direction when the board changes, so the new board is configured.
    void SelectBoard(int boardNumber);

    void WriteRegister(std::uint8_t address, std::uint8_t value);
    std::uint8_t ReadRegister(std::uint8_t address);
    void SelectRegister(std::uint8_t address);
    std::uint8_t ReadDataPort();

private:
    void ConfigureBus(int direction);

    int board_ = 0;
    int direction_ = 0; // 0 until the ports are first configured
};
