#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// A simulated acquisition card: its registers, the serial gain register, the arm, ready and read
// cycle and a beam profile in its sample memory. Two front ends reach it: SimulatedCardBoard (the
// register bus on the digital ports) and SimulatedCardDriver (the kernel driver's requests).
//
// What the card's description leaves open, and what this simulation assumes:
// - Control register (+1) edges: read-pointer reset and arm act on a falling edge of bits 0 and
//   1; the gain register shifts bit 4 in on a rising edge of bit 5 (most significant bit first,
//   16 bits kept) and latches on a rising edge of bit 6; bit 2 drives the motor as a level;
//   while bit 7 is low the over-scale flag is held clear. The register powers up as 0xFF.
// - Every read of +0 returns the sample at the read pointer (its low byte on two-byte cards) and
//   advances the pointer; +6 on two-byte cards returns the high byte without advancing. Past the
//   end of memory, and for write-only registers, the bus floats at 0xFF.
// - Samples are 0 to 255 counts on every card version: full scale is 255 on two-byte cards too,
//   whose high byte is then always 0.
// - A scan completes on a status poll (a read of +2, or the driver's ready request) once
//   `pollsUntilReady` polls have passed since arming, and only for arms numbered
//   `firstReadyArm` or later (counting from 1); `kNever` keeps every scan busy. A completed
//   scan stays ready until the next arm.
// - A completed scan fills memory with a Gaussian beam at the latched gain: sample k lies at
//   theta = (0.5 - k/3240) pi; samples past 3240 hold the dark baseline. A small fixed ripple
//   makes neighbouring samples differ, so that an offset in a read shows.
// - The gain code is decoded through the gain table of the head's class (identifiers 9 and 15
//   are class 1, the others class 0); a code outside that column leaves the beam at 0 dB.
// - The mode words written to +3 and +7 are only recorded. Fine position and slit have no
//   optical effect.
class SimulatedCard {
public:
    static constexpr int kNever = std::numeric_limits<int>::max();
    static constexpr int kBaseline = 5;

    explicit SimulatedCard(short version = 0, unsigned headId = 1);

    // The register bus: offset 0 to 7 within the card's block. An empty read is a floating bus.
    void WriteRegister(std::uint8_t offset, std::uint8_t value);
    std::optional<std::uint8_t> ReadRegister(std::uint8_t offset);

    // The operations the kernel driver performs on the card.
    void Arm();
    bool PollReady();
    void LoadGainCode(unsigned short code);
    void SetFinePosition(unsigned value);
    void SetSlitSelected(bool selected);
    void SetMotor(bool on);

    void SetPollsUntilReady(int polls) { pollsUntilReady_ = polls; }
    void SetFirstReadyArm(int arm) { firstReadyArm_ = arm; }
    void SetBeamScale(double countsAtZeroGain) { beamScale_ = countsAtZeroGain; }
    // Asked at every completed scan for the beam scale, in place of the fixed one: the beam the
    // head sees where the stage has turned it.
    void SetBeamScaleSource(std::function<double()> source) { beamScaleSource_ = std::move(source); }

    short Version() const { return version_; }
    unsigned HeadId() const { return headId_; }
    const std::vector<unsigned short>& Memory() const { return memory_; }
    unsigned short GainCode() const { return gainCode_; }
    std::optional<int> DecodedGain() const;
    unsigned FinePosition() const { return finePosition_; }
    bool SlitSelected() const { return slitSelected_; }
    bool MotorOn() const { return motorOn_; }
    bool Busy() const { return busy_; }
    int ArmCount() const { return armCount_; }
    std::uint8_t Options() const { return options_; }
    std::uint8_t ModeWordLow() const { return modeLow_; }
    std::uint8_t ModeWordHigh() const { return modeHigh_; }

private:
    bool IsTwoByteCard() const { return version_ != 0; }
    void WriteControl(std::uint8_t value);
    std::uint8_t Status();
    void CompleteScan();
    std::uint8_t ReadSampleLow();
    std::uint8_t ReadSampleHigh() const;

    short version_;
    unsigned headId_;
    std::vector<unsigned short> memory_;
    std::size_t readPointer_ = 0;
    std::uint8_t control_ = 0xFF;
    std::uint8_t fineLow_ = 0;
    std::uint8_t fineHigh_ = 0;
    std::uint8_t options_ = 0;
    std::uint8_t modeLow_ = 0;
    std::uint8_t modeHigh_ = 0;
    unsigned short shiftRegister_ = 0;
    unsigned short gainCode_ = 0;
    unsigned finePosition_ = 0;
    bool slitSelected_ = false;
    bool motorOn_ = false;
    bool overScale_ = false;
    bool busy_ = false;
    int armCount_ = 0;
    int pollsSinceArm_ = 0;
    int pollsUntilReady_ = 0;
    int firstReadyArm_ = 1;
    double beamScale_ = 20.0;
    std::function<double()> beamScaleSource_;
};
