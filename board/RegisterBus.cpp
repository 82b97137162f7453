/*
 * Turns register reads and writes for the cards into sequences of digital port calls on one board.
 * The board number and port direction are remembered between calls, so SelectBoard comes first and
 * the ports are configured again only when either changes.
 */
#include "board/RegisterBus.h"

#include "daq/UniversalLibrary.h"

namespace {

constexpr unsigned short kStrobesIdle = 3;
constexpr unsigned short kWriteStrobe = 1;
constexpr unsigned short kReadStrobe = 2;

} // namespace

void RegisterBus::SelectBoard(int boardNumber)
{
    if (boardNumber != board_) {
        board_ = boardNumber;
        direction_ = 0;
    }
}

void RegisterBus::ConfigureBus(int direction)
{
    if (direction == direction_) {
        return;
    }
    // Configures all three ports, because a newly selected board has had none of them set up.
    cbDConfigPort(board_, FIRSTPORTA, direction);
    cbDConfigPort(board_, FIRSTPORTB, DIGITALOUT);
    cbDConfigPort(board_, FIRSTPORTCL, DIGITALOUT);
    direction_ = direction;
}

void RegisterBus::WriteRegister(std::uint8_t address, std::uint8_t value)
{
    ConfigureBus(DIGITALOUT);
    cbDOut(board_, FIRSTPORTCL, kStrobesIdle);
    cbDOut(board_, FIRSTPORTB, address);
    cbDOut(board_, FIRSTPORTA, value);
    cbDOut(board_, FIRSTPORTCL, kStrobesIdle);
    // Address and data are already on the ports, so they are steady throughout the pulse.
    cbDOut(board_, FIRSTPORTCL, kWriteStrobe);
    cbDOut(board_, FIRSTPORTCL, kStrobesIdle);
}

std::uint8_t RegisterBus::ReadRegister(std::uint8_t address)
{
    ConfigureBus(DIGITALIN);
    cbDOut(board_, FIRSTPORTB, address);
    cbDOut(board_, FIRSTPORTCL, kStrobesIdle);
    cbDOut(board_, FIRSTPORTCL, kReadStrobe);
    // The data is taken while the read strobe is active, before it returns to idle.
    const std::uint8_t value = ReadDataPort();
    cbDOut(board_, FIRSTPORTCL, kStrobesIdle);
    return value;
}

// Leaves the address standing with idle strobes, so ReadDataPort can be called repeatedly without
// strobing.
void RegisterBus::SelectRegister(std::uint8_t address)
{
    ConfigureBus(DIGITALIN);
    cbDOut(board_, FIRSTPORTCL, kStrobesIdle);
    cbDOut(board_, FIRSTPORTB, address);
}

std::uint8_t RegisterBus::ReadDataPort()
{
    unsigned short value = 0; // a failed read yields 0, never an indeterminate value
    cbDIn(board_, FIRSTPORTA, &value);
    return static_cast<std::uint8_t>(value & 0xFF);
}
