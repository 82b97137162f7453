/*
 * Calls the Trelvast functions against a simulated card and checks both the traffic they cause and
 * the state the card ends in. A call goes through the shared board, which records port calls and
 * register accesses, to the card attached under the index used. The board outlives a single test,
 * so the fixture resets it each time. Tests that judge traffic start from cleared traces, mostly
 * through Init, so that earlier calls do not count.
 */
#include "board/Trelvast.h"
#include "support/sim/SimulatedCardBoard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Access = SimulatedCardBoard::RegisterAccess;
using Call = SimulatedCardBoard::PortCall;
using Action = SimulatedCardBoard::PortAction;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds one expected write; R builds a read, whose value is what the card answered. The short
// names let a whole sequence of bus traffic be written as one line.
Access W(std::uint8_t address, std::uint8_t value)
{
    return {true, address, value};
}

Access R(std::uint8_t address, std::uint8_t value)
{
    return {false, address, value};
}

class TrelvastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board_.SetBoardNumber(0);
        board_.SetBoardType(40);
        // Cards left by an earlier test are taken off before this test's own is attached. The
        // traces are cleared last, so that nothing done here shows up in them.
        board_.DetachAll();
        board_.Attach(0, card_);
        board_.ClearTraces();
    }

    // Brings up card 0 on board 0, then forgets the traffic that took, so a test sees only what
    // its own calls cause.
    void Init(int fastRead = 1)
    {
        ASSERT_EQ(TrelvastInitCard(0, 0, fastRead), 1);
        board_.ClearTraces();
    }

    // Values written to the control register of card 0, in order.
    std::vector<std::uint8_t> ControlWrites() const
    {
        std::vector<std::uint8_t> values;
        for (const Access& access : board_.RegisterAccesses()) {
            if (access.write && access.address == 0x41) {
                values.push_back(access.value);
            }
        }
        return values;
    }

    SimulatedCardBoard& board_ = SharedSimulatedCardBoard();
    // Built from board_, so it has to be declared after it.
    ScopedDigitalIoBackend backend_{board_};
    // Version 0 with head 5, the two numbers the constructor takes in that order.
    SimulatedCard card_{0, 5};
};

TEST_F(TrelvastTest, InitialisesEachAcceptedVersionAndRefusesVersionTwo)
{
    struct Case {
        short version;
        int result;
        std::vector<Access> traffic;
    };
    // The value read at 0x42 holds the head in its upper half and twice the version below: head 5
    // with version 3 gives 0x50 + 6 = 0x56. Version 0 gets one more register, 0x46, and a
    // different value at 0x47. For version 2 the traffic stops after that read.
    const std::vector<Case> cases{
        {0, 1, {W(0x43, 0x99), R(0x42, 0x50), W(0x47, 0x80), W(0x41, 0x0F), W(0x44, 0x01), W(0x45, 0x80),
                W(0x46, 0x30)}},
        {1, 1, {W(0x43, 0x99), R(0x42, 0x52), W(0x47, 0x89), W(0x41, 0x0F), W(0x44, 0x01), W(0x45, 0x80)}},
        {3, 1, {W(0x43, 0x99), R(0x42, 0x56), W(0x47, 0x89), W(0x41, 0x0F), W(0x44, 0x01), W(0x45, 0x80)}},
        {2, 0, {W(0x43, 0x99), R(0x42, 0x54)}},
    };
    for (const Case& c : cases) {
        SimulatedCard card(c.version, 5);
        board_.Attach(0, card);
        board_.ClearTraces();
        EXPECT_EQ(TrelvastInitCard(0, 0, 1), c.result) << "version " << c.version;
        EXPECT_THAT(board_.RegisterAccesses(), ElementsAreArray(c.traffic)) << "version " << c.version;
    }
}

TEST_F(TrelvastTest, CardIndexSelectsItsRegisterBlock)
{
    SimulatedCard third(1, 9);
    board_.Attach(3, third);
    ASSERT_EQ(TrelvastInitCard(3, 0, 1), 1);
    unsigned short head = 0;
    TrelvastGetHead(3, &head);
    EXPECT_EQ(head, 9);
    // 0x99 is the first value that initialisation writes, so finding it on this card and 0 on card
    // 0 shows that only the addressed block was touched.
    EXPECT_EQ(third.ModeWordLow(), 0x99);
    EXPECT_EQ(card_.ModeWordLow(), 0);
}

TEST_F(TrelvastTest, RefusedBoardsAndBadCardIndicesLeaveTheBusAlone)
{
    board_.SetBoardType(12);
    EXPECT_EQ(TrelvastInitCard(0, 0, 1), 0);
    // Init further down succeeds with this same type on board 0, so here it is the number 3 that
    // is refused.
    board_.SetBoardType(61);
    EXPECT_EQ(TrelvastInitCard(0, 3, 1), 0) << "no board answers number 3";
    EXPECT_EQ(TrelvastInitCard(4, 0, 1), 0);

    // An arbitrary value that must survive: a refused call leaves the caller's variable as it was.
    unsigned short head = 77;
    TrelvastSetFine(0, 100);
    TrelvastArmCard(0);
    TrelvastGetHead(0, &head);
    unsigned short samples[8] = {};
    TrelvastReadData(0, 8, samples);
    EXPECT_EQ(head, 77);
    // Only output is ruled out, since the refused attempts may still configure or read ports.
    for (const Call& call : board_.PortCalls()) {
        EXPECT_NE(call.action, Action::Out) << "port " << call.port;
    }

    // From here on card 0 is in working order, so the silence that follows is due to the indices 4
    // and 7 alone.
    Init();
    TrelvastSetFine(4, 100);
    TrelvastGetHead(7, &head);
    EXPECT_TRUE(board_.PortCalls().empty());
    EXPECT_EQ(head, 77);
}

TEST_F(TrelvastTest, PortsAreConfiguredOnlyWhenTheDataDirectionTurns)
{
    Init();
    unsigned short head = 0;
    TrelvastGetHead(0, &head); // leaves the data port as an input
    board_.ClearTraces();

    TrelvastSetSlit(0, 1);
    TrelvastSpinMotor(0, 1);
    TrelvastGetHead(0, &head);
    // Port 11 carries the register address, port 10 the data and port 12 the strobes. A write sets
    // address and data, then takes port 12 from 3 to 1 and back; a read takes it to 2, fetches the
    // data and returns to 3. The second write follows the first without a Configure, and one comes
    // again only when port 10 turns from output (1) to input (2).
    EXPECT_THAT(board_.PortCalls(),
                ElementsAre(Call{Action::Configure, 10, 1}, Call{Action::Configure, 11, 1},
                            Call{Action::Configure, 12, 1}, Call{Action::Out, 12, 3}, Call{Action::Out, 11, 0x45},
                            Call{Action::Out, 10, 0x00}, Call{Action::Out, 12, 3}, Call{Action::Out, 12, 1},
                            Call{Action::Out, 12, 3}, Call{Action::Out, 12, 3}, Call{Action::Out, 11, 0x41},
                            Call{Action::Out, 10, 0x0F}, Call{Action::Out, 12, 3}, Call{Action::Out, 12, 1},
                            Call{Action::Out, 12, 3}, Call{Action::Configure, 10, 2}, Call{Action::Configure, 11, 1},
                            Call{Action::Configure, 12, 1}, Call{Action::Out, 11, 0x42}, Call{Action::Out, 12, 3},
                            Call{Action::Out, 12, 2}, Call{Action::In, 10, 0x50}, Call{Action::Out, 12, 3}));
}

TEST_F(TrelvastTest, ANewBoardNumberConfiguresThePortsAgain)
{
    Init();
    unsigned short head = 0;
    TrelvastGetHead(0, &head);
    // The ports were already configured for board 0, but that says nothing about board 7, so the
    // first port call has to be a Configure.
    board_.SetBoardNumber(7);
    ASSERT_EQ(TrelvastInitCard(0, 7, 1), 1);
    EXPECT_EQ(board_.PortCalls().front().action, Action::Configure);
    TrelvastGetHead(0, &head);
    EXPECT_EQ(head, 5);
}

TEST_F(TrelvastTest, FinePositionIsClampedAndKeepsTheSlitBit)
{
    Init();
    TrelvastSetSlit(0, 1);
    // The range is 1 to 4095. 300 comes last because the checks after the loop build on it.
    const std::vector<std::pair<unsigned short, unsigned>> cases{{0, 1}, {5000, 4095}, {4095, 4095}, {300, 300}};
    for (const auto& [value, expected] : cases) {
        TrelvastSetFine(0, value);
        EXPECT_EQ(card_.FinePosition(), expected) << value;
        EXPECT_TRUE(card_.SlitSelected()) << value;
    }
    TrelvastSetSlit(0, 0);
    EXPECT_FALSE(card_.SlitSelected());
    EXPECT_EQ(card_.FinePosition(), 300u);
    // 300 is 0x12C, so its upper part is 1. Bit 0x80 is set while the slit is off, which makes
    // 0x80 + 0x01 = 0x81; the position has survived the slit change.
    EXPECT_EQ(board_.RegisterAccesses().back(), W(0x45, 0x81));
}

TEST_F(TrelvastTest, GainCodeIsShiftedOutMostSignificantBitFirstThenLoaded)
{
    Init();
    TrelvastSetGain(0, 0x8001);
    const std::vector<std::uint8_t> writes = ControlWrites();
    // One write to begin, three for each of the 16 bits and two to load: 1 + 48 + 2 = 51.
    ASSERT_EQ(writes.size(), 51u);
    std::vector<int> clockedBits;
    // Within each group of three the clock bit 0x20 is low in the first write and high in the
    // second, where the data bit 0x10 is picked up. The index runs 1, 4, up to 46, which is 16
    // groups.
    for (std::size_t i = 1; i + 2 < writes.size(); i += 3) {
        EXPECT_EQ(writes[i] & 0x20, 0);
        EXPECT_EQ(writes[i + 1] & 0x20, 0x20);
        clockedBits.push_back((writes[i + 1] >> 4) & 1);
    }
    // 0x8001 has only bits 15 and 0 set, so the first and the last clocked bit are 1 and the
    // fourteen between are 0.
    EXPECT_THAT(clockedBits, ElementsAre(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1));
    // Bit 0x40 goes up for one write and down again, which loads the shifted code.
    EXPECT_EQ(writes[49], 0x4F);
    EXPECT_EQ(writes[50], 0x0F);
    EXPECT_EQ(card_.GainCode(), 0x8001);
}

TEST_F(TrelvastTest, SlitAndFineWaitWhileArmedButGainDoesNot)
{
    Init();
    TrelvastSetFine(0, 200);
    // Keeps the card from becoming ready, so it stays armed through the three calls that follow.
    card_.SetFirstReadyArm(SimulatedCard::kNever);
    TrelvastArmCard(0);
    TrelvastSetFine(0, 900);
    TrelvastSetSlit(0, 1);
    TrelvastSetGain(0, 66);
    EXPECT_EQ(card_.FinePosition(), 200u);
    EXPECT_FALSE(card_.SlitSelected());
    EXPECT_EQ(card_.GainCode(), 66);

    // Starts at the opposite of the expected answer, so the 0 must have been written by the call.
    int ready = 1;
    TrelvastIsReady(0, &ready);
    EXPECT_EQ(ready, 0);
    card_.SetFirstReadyArm(1);
    TrelvastIsReady(0, &ready);
    EXPECT_EQ(ready, 1);
    // Set anew once the card has reported ready; the check does not depend on the earlier 900
    // having been kept.
    TrelvastSetFine(0, 900);
    EXPECT_EQ(card_.FinePosition(), 900u);
}

TEST_F(TrelvastTest, MotorStaysOnAcrossArmingAndGainChanges)
{
    Init();
    TrelvastSpinMotor(0, 1);
    TrelvastArmCard(0);
    TrelvastSetGain(0, 2);
    // Looks at all control writes since Init, not just the last, so even a brief drop of the motor
    // bit 0x04 would be caught.
    for (const std::uint8_t value : ControlWrites()) {
        EXPECT_EQ(value & 0x04, 0x04);
    }
    TrelvastSpinMotor(0, 0);
    EXPECT_FALSE(card_.MotorOn());
}

TEST_F(TrelvastTest, OptionRegistersExistOnlyOnVersionZero)
{
    Init();
    TrelvastSetMemory(0, 2);
    TrelvastSetFrequency(0, 3);
    TrelvastWriteData(0, 0x5);
    // 3 in the top two bits, 2 in the next two and 5 in the low half: 0xC0 + 0x20 + 0x05 = 0xE5.
    EXPECT_EQ(card_.Options(), 0xE5);

    SimulatedCard later(1, 5);
    board_.Attach(0, later);
    Init();
    TrelvastSetMemory(0, 2);
    TrelvastSetFrequency(0, 3);
    TrelvastWriteData(0, 0x5);
    // The same three calls on a version 1 card must not reach the ports at all.
    EXPECT_TRUE(board_.PortCalls().empty());
}

TEST_F(TrelvastTest, OverScaleFlagIsReadAndReset)
{
    Init();
    // Clears the flag first, so the 1 read later can only come from the scan at the raised beam
    // scale.
    TrelvastResetOverScale(0);
    card_.SetBeamScale(1000.0);
    TrelvastArmCard(0);
    int ready = 0;
    TrelvastIsReady(0, &ready);
    int overScale = 0;
    TrelvastGetOverScale(0, &overScale);
    EXPECT_EQ(overScale, 1);
    TrelvastResetOverScale(0);
    TrelvastGetOverScale(0, &overScale);
    EXPECT_EQ(overScale, 0);
}

// A completed scan on the given card read back through the bus.
std::vector<unsigned short> ScanAndRead(SimulatedCard& card, unsigned short count)
{
    // Card 0 must have been initialised. `card` has to be the one attached there, as it is asked
    // directly whether it is still busy.
    TrelvastArmCard(0);
    int ready = 0;
    TrelvastIsReady(0, &ready);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(card.Busy());
    std::vector<unsigned short> samples(count);
    TrelvastReadData(0, count, samples.data());
    return samples;
}

TEST_F(TrelvastTest, ReadDataReturnsTheCardMemoryAfterFiveLeadInReads)
{
    struct Case {
        short version;
        int fastRead;
        std::size_t portReadsPerSample;
    };
    // The number of port reads per sample depends on the version and not on fastRead: one for
    // version 0, two for versions 1 and 3.
    for (const Case c : {Case{0, 1, 1}, Case{0, 0, 1}, Case{1, 1, 2}, Case{1, 0, 2}, Case{3, 1, 2}}) {
        SimulatedCard card(c.version, 5);
        board_.Attach(0, card);
        Init(c.fastRead);
        const std::vector<unsigned short> samples = ScanAndRead(card, 4096);
        const auto& memory = card.Memory();
        std::vector<unsigned short> expected(memory.begin(), memory.begin() + 4096);
        // The lead-in fills the first five places with the value of the fifth memory cell; from
        // index 5 on, samples and memory agree.
        std::fill_n(expected.begin(), 5, memory[4]);
        EXPECT_EQ(samples, expected) << "version " << c.version << " fast " << c.fastRead;
        const auto reads = std::count_if(board_.PortCalls().begin(), board_.PortCalls().end(),
                                         [](const Call& call) { return call.action == Action::In; });
        // One port read besides the samples is expected after Init, so a version 1 card comes to 1
        // + 4096 * 2 = 8193.
        EXPECT_EQ(static_cast<std::size_t>(reads), 1 + 4096 * c.portReadsPerSample);
    }
}

TEST_F(TrelvastTest, ShortReadsWriteNoFurtherThanTheirCount)
{
    Init();
    const std::vector<unsigned short> five = ScanAndRead(card_, 5);
    EXPECT_THAT(five, ::testing::Each(card_.Memory()[4]));
    const auto sampleReads = std::count_if(board_.RegisterAccesses().begin(), board_.RegisterAccesses().end(),
                                           [](const Access& access) { return !access.write && access.address == 0x40; });
    // Register 0x40 delivers the samples, and five of them must take exactly five reads.
    EXPECT_EQ(sampleReads, 5);

    // The filler shows how far the call writes: with a count of 2 the last three places must keep
    // it. Even so short a read yields the value of the fifth cell.
    std::vector<unsigned short> buffer(5, 0xBEEF);
    TrelvastReadData(0, 2, buffer.data());
    EXPECT_THAT(buffer, ElementsAre(card_.Memory()[4], card_.Memory()[4], 0xBEEF, 0xBEEF, 0xBEEF));
}

} // namespace
