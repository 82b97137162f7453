/*
 * Controls up to four measuring cards on one board through a shared register bus. A single state
 * object serves all calls, so board, version, read mode and the armed flag are common to the
 * cards, while each card has its own register shadows. TrelvastInitCard must succeed in finding an
 * accepted board first; until then the other calls do nothing. A measurement is then armed, polled
 * with TrelvastIsReady and fetched with TrelvastReadData.
 */
#include "board/Trelvast.h"

#include "board/CardRegister.h"
#include "board/CardShadows.h"
#include "board/RegisterBus.h"
#include "daq/UniversalLibrary.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr unsigned kCardCount = 4;
constexpr unsigned kBoardNumberLimit = 100;
constexpr unsigned short kLeadInReads = 5;

constexpr std::uint8_t kReadPointerReset = 0x01;
constexpr std::uint8_t kArm = 0x02;
constexpr std::uint8_t kMotor = 0x04;
constexpr std::uint8_t kGainData = 0x10;
constexpr std::uint8_t kGainClock = 0x20;
constexpr std::uint8_t kGainLoad = 0x40;
constexpr std::uint8_t kOverScaleReset = 0x80;
constexpr std::uint8_t kControlLowBits = 0x0F;

constexpr std::uint8_t kStatusBusy = 0x01;
constexpr std::uint8_t kStatusOverScale = 0x08;
constexpr std::uint8_t kSlitDeselected = 0x80;

// One board, its bus and the cards on it; one copy for the whole library.
struct BusState {
    RegisterBus bus;
    bool accepted = false; // the last initialisation found a board of an accepted type
    bool armed = false;
    short version = 0;
    bool fastRead = false;
    std::array<CardShadows, kCardCount> shadows{};
};

BusState state;

// Whether a call may drive the bus: a valid card index on a board of an accepted type.
bool Drivable(unsigned card)
{
    return card < kCardCount && state.accepted;
}

void Write(unsigned card, CardRegister reg, std::uint8_t value)
{
    state.bus.WriteRegister(CardAddress(card, reg), value);
}

std::uint8_t Read(unsigned card, CardRegister reg)
{
    return state.bus.ReadRegister(CardAddress(card, reg));
}

// For changes that should last: the shadow is updated along with the register. Short pulses use
// Write directly, so later calls still start from the lasting value.
void WriteControl(unsigned card, std::uint8_t value)
{
    state.shadows[card].control = value;
    Write(card, CardRegister::Control, value);
}

short VersionIn(std::uint8_t status)
{
    // The version sits in bits 1 and 2 of the status, so a status of 0x04 gives 2.
    return static_cast<short>((status >> 1) & 0x03);
}

bool IsSingleByteCard()
{
    return state.version == 0;
}

std::uint8_t ReadSampleByte(unsigned card, CardRegister reg)
{
    if (!state.fastRead) {
        return Read(card, reg);
    }
    // The fast path only puts out the address and reads the port, without a read strobe for each
    // byte.
    state.bus.SelectRegister(CardAddress(card, reg));
    return state.bus.ReadDataPort();
}

// One sample; the low-byte register must be selected beforehand for the fast single-byte path.
unsigned short ReadSample(unsigned card)
{
    if (IsSingleByteCard()) {
        return state.fastRead ? state.bus.ReadDataPort() : Read(card, CardRegister::SampleLow);
    }
    const unsigned short high = ReadSampleByte(card, CardRegister::OptionsOrSampleHigh);
    const unsigned short low = ReadSampleByte(card, CardRegister::SampleLow);
    // High and low bytes of 0x12 and 0x34 give 0x1234, which is 4660.
    return static_cast<unsigned short>(high * 256 + low);
}

// Changes one field of the options register: keep masks the bits to preserve and bits supplies the
// new ones. Cards with two-byte samples are left alone, because they use this register offset for
// the high sample byte.
void WriteOptions(unsigned card, std::uint8_t keep, std::uint8_t bits)
{
    if (!Drivable(card) || !IsSingleByteCard()) {
        return;
    }
    CardShadows& shadows = state.shadows[card];
    shadows.options = static_cast<std::uint8_t>((shadows.options & keep) | bits);
    Write(card, CardRegister::OptionsOrSampleHigh, shadows.options);
}

} // namespace

int TrelvastInitCard(unsigned card, unsigned boardNumber, int fastRead)
{
    if (card >= kCardCount) {
        return 0;
    }
    // Board numbers of 100 and above fall back to board 0.
    const int board = boardNumber < kBoardNumberLimit ? static_cast<int>(boardNumber) : 0;
    state.bus.SelectBoard(board);
    state.fastRead = fastRead != 0;
    state.armed = false;
    // Cleared before the board is examined, so an initialisation that fails at that point disables
    // the other calls.
    state.accepted = false;

    int boardType = 0;
    if (cbGetConfig(BOARDINFO, board, 0, BIBOARDTYPE, &boardType) != NOERRORS ||
        (boardType != 40 && boardType != 61)) {
        return 0;
    }
    state.accepted = true;
    Write(card, CardRegister::ModeLow, 0x99);
    // The version has to be known before ModeHigh is written, since it decides between the two
    // mode values and whether the options register exists.
    state.version = VersionIn(Read(card, CardRegister::Status));
    if (state.version == 2) {
        return 0;
    }
    Write(card, CardRegister::ModeHigh, IsSingleByteCard() ? 0x80 : 0x89);

    CardShadows& shadows = state.shadows[card];
    // The defaults go into the shadows and then into the registers, so both start out equal.
    shadows = CardShadows{};
    Write(card, CardRegister::Control, shadows.control);
    Write(card, CardRegister::FineLow, shadows.fineLow);
    Write(card, CardRegister::FineHigh, shadows.fineHigh);
    if (IsSingleByteCard()) {
        Write(card, CardRegister::OptionsOrSampleHigh, shadows.options);
    }
    return 1;
}

// The select bit works in reverse: a nonzero slit clears 0x80 and zero sets it. The rest of the
// byte holds the upper part of the fine value and is preserved. Ignored while armed.
void TrelvastSetSlit(unsigned card, unsigned short slit)
{
    if (!Drivable(card) || state.armed) {
        return;
    }
    CardShadows& shadows = state.shadows[card];
    shadows.fineHigh = static_cast<std::uint8_t>(slit != 0 ? shadows.fineHigh & ~kSlitDeselected
                                                           : shadows.fineHigh | kSlitDeselected);
    Write(card, CardRegister::FineHigh, shadows.fineHigh);
}

void TrelvastSetFine(unsigned card, unsigned short value)
{
    if (!Drivable(card) || state.armed) {
        return;
    }
    // Limits the value to 12 bits and never lets it be 0: 5000 becomes 4095. A value of 0x123 is
    // split into 0x23 and 0x1, and with an upper shadow of 0x80 the second register receives 0x81.
    const unsigned short fine = std::clamp<unsigned short>(value, 1, 4095);
    CardShadows& shadows = state.shadows[card];
    shadows.fineLow = static_cast<std::uint8_t>(fine & 0xFF);
    shadows.fineHigh = static_cast<std::uint8_t>((shadows.fineHigh & 0xF0) | ((fine >> 8) & 0x0F));
    Write(card, CardRegister::FineLow, shadows.fineLow);
    Write(card, CardRegister::FineHigh, shadows.fineHigh);
}

// Shifts the 16-bit code out serially through the control register, highest bit first. Each bit is
// presented, clocked and then cleared, and a load pulse ends the transfer. The low four control
// bits stay unchanged throughout, so the motor keeps its state.
void TrelvastSetGain(unsigned card, unsigned short code)
{
    if (!Drivable(card)) {
        return;
    }
    const auto base = static_cast<std::uint8_t>(state.shadows[card].control & kControlLowBits);
    WriteControl(card, base);
    for (int bit = 15; bit >= 0; --bit) {
        const auto data = static_cast<std::uint8_t>(((code >> bit) & 1) != 0 ? kGainData : 0);
        WriteControl(card, base | data);
        WriteControl(card, base | data | kGainClock);
        WriteControl(card, base);
    }
    WriteControl(card, base | kGainLoad);
    WriteControl(card, base);
}

void TrelvastSetMemory(unsigned card, unsigned short memory)
{
    // Bits 4 and 5 hold the memory choice: 2 is written as 0x20, and only the two lowest bits of
    // the argument count.
    WriteOptions(card, 0xCF, static_cast<std::uint8_t>((memory << 4) & 0x30));
}

void TrelvastSetFrequency(unsigned card, unsigned short frequency)
{
    // Bits 6 and 7 hold the frequency choice, so 3 becomes 0xC0 and the other fields keep their
    // values.
    WriteOptions(card, 0x3F, static_cast<std::uint8_t>((frequency << 6) & 0xC0));
}

void TrelvastWriteData(unsigned card, unsigned short nibble)
{
    WriteOptions(card, 0xFF, static_cast<std::uint8_t>(nibble & 0x0F));
}

// The head code is the upper half of the status byte: 0x5A gives 5. If the call is refused, the
// caller's variable is left as it was.
void TrelvastGetHead(unsigned card, unsigned short* head)
{
    if (Drivable(card) && head != nullptr) {
        *head = static_cast<unsigned short>(Read(card, CardRegister::Status) >> 4);
    }
}

void TrelvastGetBoardVer(unsigned card, short* version)
{
    if (Drivable(card) && version != nullptr) {
        *version = VersionIn(Read(card, CardRegister::Status));
    }
}

void TrelvastGetOverScale(unsigned card, int* overScale)
{
    if (Drivable(card) && overScale != nullptr) {
        *overScale = (Read(card, CardRegister::Status) & kStatusOverScale) != 0 ? 1 : 0;
    }
}

void TrelvastSpinMotor(unsigned card, int on)
{
    if (!Drivable(card)) {
        return;
    }
    const std::uint8_t control = state.shadows[card].control;
    WriteControl(card, static_cast<std::uint8_t>(on != 0 ? control | kMotor : control & ~kMotor));
}

// Besides reporting, this is what ends the armed state once the busy bit is clear. Until it has
// been called with that result, TrelvastSetSlit and TrelvastSetFine stay blocked.
void TrelvastIsReady(unsigned card, int* ready)
{
    if (!Drivable(card) || ready == nullptr) {
        return;
    }
    *ready = (Read(card, CardRegister::Status) & kStatusBusy) == 0 ? 1 : 0;
    if (*ready != 0) {
        state.armed = false;
    }
}

void TrelvastArmCard(unsigned card)
{
    if (!Drivable(card)) {
        return;
    }
    const std::uint8_t control = state.shadows[card].control;
    // Arming needs the bit to go low and then high: a shadow of 0x0F gives writes of 0x0D and
    // 0x0F. The shadow itself is not changed.
    Write(card, CardRegister::Control, static_cast<std::uint8_t>(control & ~kArm));
    Write(card, CardRegister::Control, static_cast<std::uint8_t>(control | kArm));
    state.armed = true;
}

void TrelvastResetOverScale(unsigned card)
{
    if (!Drivable(card)) {
        return;
    }
    const std::uint8_t control = state.shadows[card].control;
    // The bit is taken low first so that the next write raises it; from 0x0F the writes are 0x0F
    // and 0x8F. The raised value is kept in the shadow.
    Write(card, CardRegister::Control, static_cast<std::uint8_t>(control & ~kOverScaleReset));
    WriteControl(card, static_cast<std::uint8_t>(control | kOverScaleReset));
}

void TrelvastReadData(unsigned card, unsigned short count, unsigned short* samples)
{
    if (!Drivable(card) || samples == nullptr) {
        return;
    }
    const std::uint8_t control = state.shadows[card].control;
    // Pulses the pointer reset bit low and high before the first sample is read, again without
    // touching the shadow.
    Write(card, CardRegister::Control, static_cast<std::uint8_t>(control & ~kReadPointerReset));
    Write(card, CardRegister::Control, static_cast<std::uint8_t>(control | kReadPointerReset));

    state.bus.SelectRegister(CardAddress(card, CardRegister::SampleLow));
    unsigned short leadIn = 0;
    // The first five reads are lead-in and only the last is kept. It fills the first five output
    // places, so the array has no gap and later samples keep their positions. With a count of 3,
    // three places are filled and the loop below does not run.
    for (unsigned short read = 0; read < kLeadInReads; ++read) {
        leadIn = ReadSample(card);
    }
    std::fill_n(samples, std::min(count, kLeadInReads), leadIn);

    // Fast single-byte reads take whatever register is selected, so the low byte is addressed
    // before the loop.
    state.bus.SelectRegister(CardAddress(card, CardRegister::SampleLow));
    for (unsigned short i = kLeadInReads; i < count; ++i) {
        samples[i] = ReadSample(card);
    }
}
