/*
 * Models the card as a state machine driven by register accesses and by direct calls that skip the
 * bus. No timer runs: arming only marks a scan as busy, and a later poll computes the whole
 * profile at once. Gain, beam scale and the over-scale enable bit therefore count as they stand at
 * that poll, not at arming. Neither arming nor completion rewinds the read pointer; only the
 * control register does.
 */
#include "support/sim/SimulatedCard.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::size_t kProfileLast = 3240;
constexpr double kBeamWidth = 0.25; // radians, 1/e^2 half width
constexpr std::uint8_t kFullScale = 255;

// The card's own copy of the gain decoding: code of row r in a head class's column.
std::optional<int> GainOfCode(int headClass, unsigned short code)
{
    // Each entry covers 20 rows, and -1 leaves class 0 without codes from row 140 up. The entries
    // of a column differ and stay below 16, so a code matches at most one row.
    static constexpr std::array<std::array<int, 8>, 2> kDecadeNibbles{{{2, 1, 9, 5, 0, 8, 4, -1},
                                                                       {2, 10, 6, 1, 9, 0, 8, 4}}};
    const auto& nibbles = kDecadeNibbles[static_cast<std::size_t>(headClass)];
    for (int row = 0; row < 160; ++row) {
        const int nibble = nibbles[static_cast<std::size_t>(row / 20)];
        // Row 47 of class 0 takes nibble 9 and gives 64 * 2 + 16 * 1 + 9 = 153. Code 0 is a real
        // gain as well: row 80 in class 0, row 100 in class 1.
        if (nibble >= 0 && 64 * (row % 5) + 16 * ((row / 5) % 4) + nibble == code) {
            return row;
        }
    }
    return std::nullopt;
}

// The dark level of sample k: the baseline with a small fixed ripple.
int DarkLevel(std::size_t k)
{
    return SimulatedCard::kBaseline + static_cast<int>((k * 7) % 5);
}

int HeadClassOf(unsigned headId)
{
    return headId == 9 || headId == 15 ? 1 : 0;
}

} // namespace

SimulatedCard::SimulatedCard(short version, unsigned headId)
    : version_(version), headId_(headId), memory_(version == 3 ? 8192 : 4096)
{
    for (std::size_t k = 0; k < memory_.size(); ++k) {
        memory_[k] = static_cast<unsigned short>(DarkLevel(k));
    }
}

void SimulatedCard::WriteRegister(std::uint8_t offset, std::uint8_t value)
{
    switch (offset) {
    case 1:
        WriteControl(value);
        break;
    case 3:
        modeLow_ = value;
        break;
    case 4:
        fineLow_ = value;
        // Either half rebuilds the position, so between the two writes it mixes a new half with an
        // old one.
        finePosition_ = static_cast<unsigned>((fineHigh_ & 0x0F) << 8 | fineLow_);
        break;
    case 5:
        fineHigh_ = value;
        finePosition_ = static_cast<unsigned>((fineHigh_ & 0x0F) << 8 | fineLow_);
        slitSelected_ = (value & 0x80) == 0;
        break;
    case 6:
        if (!IsTwoByteCard()) {
            options_ = value;
        }
        break;
    case 7:
        modeHigh_ = value;
        break;
    default:
        break;
    }
}

std::optional<std::uint8_t> SimulatedCard::ReadRegister(std::uint8_t offset)
{
    switch (offset) {
    case 0:
        return ReadSampleLow();
    case 2:
        return Status();
    case 6:
        if (IsTwoByteCard()) {
            return ReadSampleHigh();
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void SimulatedCard::WriteControl(std::uint8_t value)
{
    // Edges compare the new value with control_, so control_ must be stored last. As it starts at
    // 0xFF, a first write of 0x00 already resets the pointer and arms.
    const auto fell = [&](std::uint8_t bit) { return (control_ & bit) != 0 && (value & bit) == 0; };
    const auto rose = [&](std::uint8_t bit) { return (control_ & bit) == 0 && (value & bit) != 0; };
    if (fell(0x01)) {
        readPointer_ = 0;
    }
    if (fell(0x02)) {
        Arm();
    }
    if (rose(0x20)) {
        shiftRegister_ = static_cast<unsigned short>((shiftRegister_ << 1) | ((value >> 4) & 1));
    }
    // Tested after the shift, so a write raising bits 5 and 6 together latches the new bit too.
    if (rose(0x40)) {
        gainCode_ = shiftRegister_;
    }
    if ((value & 0x80) == 0) {
        overScale_ = false;
    }
    motorOn_ = (value & 0x04) != 0;
    control_ = value;
}

void SimulatedCard::Arm()
{
    ++armCount_;
    busy_ = true;
    pollsSinceArm_ = 0;
}

bool SimulatedCard::PollReady()
{
    // The count is compared before it is raised: with pollsUntilReady_ at 2, two polls answer busy
    // and the third completes the scan.
    if (busy_ && armCount_ >= firstReadyArm_ && pollsSinceArm_ >= pollsUntilReady_) {
        CompleteScan();
    }
    ++pollsSinceArm_;
    return !busy_;
}

std::uint8_t SimulatedCard::Status()
{
    // Must come before the byte is built, since completing the scan can change the over-scale
    // flag.
    const bool ready = PollReady();
    return static_cast<std::uint8_t>((ready ? 0 : 1) | (version_ & 0x03) << 1 | (overScale_ ? 0x08 : 0) |
                                     (headId_ & 0x0F) << 4);
}

void SimulatedCard::CompleteScan()
{
    const double gain = std::pow(10.0, DecodedGain().value_or(0) / 20.0);
    const double scale = beamScaleSource_ ? beamScaleSource_() : beamScale_;
    bool clipped = false;
    for (std::size_t k = 0; k < memory_.size(); ++k) {
        double value = DarkLevel(k);
        if (k <= kProfileLast) {
            // Sample 1620 is the centre. At scale 20 and a dark level of 5 it holds 25 at 0 dB and
            // 205 at 20 dB; at 22 dB it would reach about 257, so it clips to 255.
            const double theta = (0.5 - static_cast<double>(k) / kProfileLast) * M_PI;
            value += scale * gain * std::exp(-2.0 * theta * theta / (kBeamWidth * kBeamWidth));
        }
        clipped = clipped || value >= kFullScale;
        memory_[k] = static_cast<unsigned short>(std::lround(std::min<double>(value, kFullScale)));
    }
    overScale_ = clipped && (control_ & 0x80) != 0;
    busy_ = false;
}

std::uint8_t SimulatedCard::ReadSampleLow()
{
    if (readPointer_ >= memory_.size()) {
        return 0xFF;
    }
    // A two-byte reader has to fetch the high byte first, because after this step +6 belongs to
    // the next sample.
    return static_cast<std::uint8_t>(memory_[readPointer_++] & 0xFF);
}

std::uint8_t SimulatedCard::ReadSampleHigh() const
{
    if (readPointer_ >= memory_.size()) {
        return 0xFF;
    }
    return static_cast<std::uint8_t>(memory_[readPointer_] >> 8);
}

void SimulatedCard::LoadGainCode(unsigned short code)
{
    gainCode_ = code;
}

void SimulatedCard::SetFinePosition(unsigned value)
{
    finePosition_ = value;
}

void SimulatedCard::SetSlitSelected(bool selected)
{
    slitSelected_ = selected;
}

void SimulatedCard::SetMotor(bool on)
{
    motorOn_ = on;
}

std::optional<int> SimulatedCard::DecodedGain() const
{
    return GainOfCode(HeadClassOf(headId_), gainCode_);
}
