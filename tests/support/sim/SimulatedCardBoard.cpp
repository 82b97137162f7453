/*
 * Turns port calls into register accesses on the attached cards. Port A carries data, port B the
 * address and port CL the strobes; the first two are only remembered until a strobe or a data read
 * uses them. A write therefore needs direction, address and data in place before the strobe falls
 * to 1. Calls for another board number fail without being traced or changing anything.
 */
#include "support/sim/SimulatedCardBoard.h"

namespace {

constexpr std::array<std::uint8_t, 4> kBlockBase{0x40, 0x48, 0x60, 0x68};
constexpr std::uint8_t kFloatingBus = 0xFF;

} // namespace

SimulatedCardBoard::SimulatedCardBoard(int boardNumber, int boardType)
    : boardNumber_(boardNumber), boardType_(boardType)
{
}

void SimulatedCardBoard::Attach(unsigned cardIndex, SimulatedCard& card)
{
    // The board keeps only a pointer, so the card must outlive its attachment. An index above 3
    // throws std::out_of_range.
    cards_.at(cardIndex) = &card;
}

void SimulatedCardBoard::ClearTraces()
{
    portCalls_.clear();
    registers_.clear();
}

SimulatedCard* SimulatedCardBoard::CardAt(std::uint8_t address) const
{
    // The upper five bits pick the block and the lower three the register: 0x62 is register 2 of
    // card index 2. An empty slot yields null, just as an unknown block does.
    for (std::size_t index = 0; index < kBlockBase.size(); ++index) {
        if ((address & 0xF8) == kBlockBase[index]) {
            return cards_[index];
        }
    }
    return nullptr;
}

int SimulatedCardBoard::GetConfig(int infoType, int boardNum, int devNum, int configItem, int& configVal)
{
    if (boardNum != boardNumber_ || infoType != BOARDINFO || devNum != 0 || configItem != BIBOARDTYPE) {
        return BADBOARD;
    }
    configVal = boardType_;
    return NOERRORS;
}

int SimulatedCardBoard::ConfigurePort(int boardNum, int portNum, int direction)
{
    if (boardNum != boardNumber_) {
        return BADBOARD;
    }
    portCalls_.push_back({PortAction::Configure, portNum, static_cast<unsigned>(direction)});
    if (portNum == FIRSTPORTA) {
        dataDirection_ = direction;
    }
    return NOERRORS;
}

int SimulatedCardBoard::Output(int boardNum, int portNum, unsigned short value)
{
    if (boardNum != boardNumber_) {
        return BADBOARD;
    }
    portCalls_.push_back({PortAction::Out, portNum, value});
    const auto byte = static_cast<std::uint8_t>(value & 0xFF);
    switch (portNum) {
    case FIRSTPORTA:
        data_ = byte;
        break;
    case FIRSTPORTB:
        address_ = byte;
        break;
    case FIRSTPORTCL:
        // Only the step from 3 to 1 writes, so repeating 1 does nothing and the strobes must
        // return to 3 before the next write.
        if (strobes_ == 3 && byte == 1 && dataDirection_ == DIGITALOUT) {
            registers_.push_back({true, address_, data_});
            if (SimulatedCard* card = CardAt(address_)) {
                card->WriteRegister(address_ & 0x07, data_);
            }
        }
        strobes_ = byte;
        break;
    default:
        break;
    }
    return NOERRORS;
}

int SimulatedCardBoard::Input(int boardNum, int portNum, unsigned short& value)
{
    if (boardNum != boardNumber_) {
        return BADBOARD;
    }
    std::uint8_t byte = kFloatingBus;
    if (portNum == FIRSTPORTA && dataDirection_ == DIGITALIN) {
        if (SimulatedCard* card = CardAt(address_)) {
            // Reading has side effects on the card: register 0 moves its read pointer and register
            // 2 counts as a poll.
            byte = card->ReadRegister(address_ & 0x07).value_or(kFloatingBus);
        }
        registers_.push_back({false, address_, byte});
    }
    value = byte;
    portCalls_.push_back({PortAction::In, portNum, value});
    return NOERRORS;
}

SimulatedCardBoard& SharedSimulatedCardBoard()
{
    static SimulatedCardBoard board;
    return board;
}
