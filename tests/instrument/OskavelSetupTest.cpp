/*
 * Tests everything around a scan: setting up a card, the gain, fine position and motor, and the
 * status codes when something is missing or fails. Tests on both paths expect the same results
 * from board and driver, apart from the width of the fine register. InitCard must come first,
 * since without a card the settings have nothing to act on. Some getters also write the last
 * error, so the order of the calls within a test matters.
 */
#include "instrument/InstrumentFixture.h"

#include "daq/DigitalIoBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What GetHeadType should report for a head: headClass is its return value, headFlag is written
// through the pointer.
struct HeadCase {
    unsigned identifier;
    int headClass;
    int headFlag;
};

const std::vector<HeadCase> kHeads{{1, 0, 1}, {3, 0, 0}, {5, 0, 1}, {9, 1, 1}, {13, 0, 0}, {15, 1, 0}};

TEST_P(InstrumentOnEachPath, InitAcceptsEveryCardVersionAndKnownHead)
{
    for (const short version : {0, 1, 3}) {
        for (const HeadCase& head : kHeads) {
            SCOPED_TRACE(testing::Message() << "version " << version << " head " << head.identifier);
            ASSERT_EQ(InitWith(version, head.identifier), kInstrumentSuccess);
            EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
            // 99 is not a flag of any head in the table, so a call that leaves the flag unwritten
            // is noticed.
            int flag = 99;
            EXPECT_EQ(Oskavel_GetHeadType(context_, &flag), head.headClass);
            EXPECT_EQ(flag, head.headFlag);
            EXPECT_EQ(Oskavel_GetBoardVer(context_), version);
            // Of these heads 1 and 3 count as pulsed. The comparison groups as (1 or 3) ? 1 : 0.
            EXPECT_EQ(Oskavel_IsPulsedSystem(context_), head.identifier == 1 || head.identifier == 3 ? 1 : 0);
            EXPECT_EQ(card_->DecodedGain(), 0);
        }
    }
}

TEST_P(InstrumentOnEachPath, InitRefusesUnknownHeadsVersionTwoAndForeignPorts)
{
    struct Case {
        short version;
        unsigned head;
        int port;
        int status;
    };
    // The first two cases have an unknown head, the third a refused card version. Port 0x310 is
    // rejected as a setting on both paths, whereas a usable port to which the driver is not bound
    // gives kInstrumentRequestFailed, as DeviceFailuresGiveTheirStatusCodes shows.
    for (const Case c : {Case{0, 2, 0x300, kInstrumentUnrecognisedHead}, Case{1, 0, 0x300, kInstrumentUnrecognisedHead},
                         Case{2, 1, 0x300, kInstrumentVersionRefused}, Case{0, 1, 0x310, kInstrumentInvalidSetting}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " head " << c.head << " port " << c.port);
        InsertCard(c.version, c.head);
        EXPECT_EQ(Oskavel_InitCard(context_, c.port), c.status);
        EXPECT_EQ(Oskavel_GetLastError(context_), c.status);
    }
}

TEST_P(InstrumentOnEachPath, UnusableSettingsLeaveTheContextWithoutACard)
{
    // The board list has a missing board number, one of 100, and 3 where the board is number 0.
    // The driver list has -1 and 4294967296, which do not read as a DWORD and so count as missing.
    const std::vector<std::string> settings = OnBoard()
        ? std::vector<std::string>{"", "Interface=1\n", "Interface=2\n", "Interface=2\nCbNum=100\n",
                                   "Interface=2\nCbNum=3\n"}
        : std::vector<std::string>{"", "Interface=1\n", "Interface=-1\n", "Interface=4294967296\n"};
    for (const std::string& lines : settings) {
        SCOPED_TRACE(lines);
        SimulatedCard& card = InsertCard(0, 1);
        UseSettings(lines);
        EXPECT_EQ(Oskavel_InitCard(context_, 0x300), kInstrumentInvalidSetting);
        // Forgets the port calls made during InitCard, so that the check at the end covers the
        // settings and the trigger alone.
        board_.ClearTraces();
        Oskavel_SetFine(context_, 2000);
        Oskavel_SetSignalGain(context_, 30);
        Oskavel_TriggerData(context_);
        // Arming without a card is an error, while the two settings before it are ignored.
        EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);
        EXPECT_EQ(Oskavel_DaqInProgress(context_), 0);
        EXPECT_EQ(Oskavel_GetBoardVer(context_), -1);
        // GetBoardVer has replaced the error left by TriggerData: -1 is its answer for a context
        // without a card, not a failure.
        EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
        EXPECT_EQ(card.ArmCount(), 0);
        EXPECT_NE(card.FinePosition(), 2000u);
        EXPECT_TRUE(board_.PortCalls().empty());
    }
}

TEST_F(InstrumentFixture, BoardOfAForeignTypeIsRefusedAndNeverDriven)
{
    // SetUp gives the board type 40, which is accepted; any card behind a board of type 12 must
    // stay out of reach.
    board_.SetBoardType(12);
    SimulatedCard& card = InsertCard(0, 1);
    EXPECT_EQ(Oskavel_InitCard(context_, 0x300), kInstrumentInvalidSetting);
    Oskavel_SetFine(context_, 2000);
    Oskavel_TriggerData(context_);
    EXPECT_EQ(card.ArmCount(), 0);
    // Other port calls may happen while the board is examined, but nothing may be written to it.
    for (const auto& call : board_.PortCalls()) {
        EXPECT_NE(call.action, SimulatedCardBoard::PortAction::Out);
    }
}

TEST_F(InstrumentFixture, PortAddressSelectsTheCardOnTheBoard)
{
    SimulatedCard fourth(1, 9);
    board_.Attach(3, fourth);
    // Port 0x328 leads to card index 3, as 0x300 leads to index 0.
    ASSERT_EQ(Oskavel_InitCard(context_, 0x328), kInstrumentSuccess);
    Oskavel_SetSignalGain(context_, 21);
    EXPECT_EQ(fourth.DecodedGain(), 21);
}

TEST_F(InstrumentOnDriver, DeviceFailuresGiveTheirStatusCodes)
{
    EXPECT_EQ(Oskavel_InitCard(context_, 0x300), kInstrumentOpenFailed) << "no device registered";

    // The driver answers for port 0x308 alone, so the same device refuses 0x300 and then accepts
    // 0x308.
    InsertCard(0, 1, 0x308);
    EXPECT_EQ(Oskavel_InitCard(context_, 0x300), kInstrumentRequestFailed) << "driver bound to another port";
    EXPECT_EQ(Oskavel_InitCard(context_, 0x308), kInstrumentSuccess);
    EXPECT_EQ(driver_->LastInitialisedPort(), 0x308);

    // A further InitCard closes the handle of the one before. When that fails the call reports it
    // and stops, but it drops the handle, so the next call can open the device again.
    driver_->FailClose();
    EXPECT_EQ(Oskavel_InitCard(context_, 0x308), kInstrumentCloseFailed);
    EXPECT_EQ(Oskavel_InitCard(context_, 0x308), kInstrumentSuccess) << "the dead handle is forgotten";
}

TEST_F(InstrumentOnDriver, FailedRequestsDuringInitGiveTheirStatusCodes)
{
    struct Case {
        DWORD failing;
        int status;
    };
    // Each failing request shows in its own way: without an answer the head counts as unrecognised
    // and the version as refused. InitCard sends a gain too, so a failing gain request also fails
    // the set-up.
    for (const Case c : {Case{kRequestInitialise, kInstrumentRequestFailed}, Case{kRequestHead, kInstrumentUnrecognisedHead},
                         Case{kRequestGain, kInstrumentRequestFailed}, Case{kRequestVersion, kInstrumentVersionRefused}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.failing);
        // Opening over the open context resets it, so no case starts with the status or handle of
        // the one before.
        Oskavel_Open(&context_);
        InsertCard(0, 1);
        driver_->FailRequest(c.failing);
        EXPECT_EQ(Oskavel_InitCard(context_, 0x300), c.status);
        EXPECT_EQ(Oskavel_GetLastError(context_), c.status);
    }
}

TEST_F(InstrumentOnDriver, FailedRequestsAfterInitSetRequestFailed)
{
    ASSERT_EQ(InitWith(1, 3), kInstrumentSuccess);
    for (const DWORD code : {kRequestHead, kRequestVersion, kRequestMotor, kRequestSlit, kRequestGain}) {
        driver_->FailRequest(code);
    }
    // Head 3 is pulsed, so the 0 comes from the failed request; the last error is what tells the
    // two apart.
    EXPECT_EQ(Oskavel_IsPulsedSystem(context_), 0);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);
    int flag = 0;
    EXPECT_EQ(Oskavel_GetHeadType(context_, &flag), 0) << "the stored head stays";
    EXPECT_EQ(flag, 0);

    // Here the status itself is returned in place of a version, unlike the -1 for a context
    // without a card.
    EXPECT_EQ(Oskavel_GetBoardVer(context_), kInstrumentRequestFailed);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);

    Oskavel_SpinMotor(context_, 1);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);

    // SetFine sends two requests, slit and fine. The fine one still goes out and succeeds after
    // the slit has failed, and its success must not overwrite the error.
    Oskavel_SetFine(context_, 100);
    EXPECT_EQ(card_->FinePosition(), 100u);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed) << "the failed slit is not hidden";

    Oskavel_SetSignalGain(context_, 10);
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentRequestFailed);
}

TEST_P(InstrumentOnEachPath, GainIndicesReachTheCardAsTheirCodes)
{
    struct Case {
        unsigned head;
        unsigned short index;
        unsigned short code;
    };
    // The same index gives different codes on different heads: 20 is code 1 on head 1 and code 10
    // on head 9. On head 1 the indices 139, 140 and 165 share code 308, and 166 falls back to code
    // 2; on head 9 this happens at 159, 185 and 186.
    const std::vector<Case> cases{{1, 4, 258},   {1, 5, 18},    {1, 20, 1},     {1, 139, 308}, {1, 140, 308},
                                  {1, 165, 308}, {9, 20, 10},   {9, 21, 74},    {9, 140, 4},   {9, 159, 308},
                                  {9, 185, 308}, {1, 166, 2},   {9, 186, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "head " << c.head << " index " << c.index);
        ASSERT_EQ(InitWith(0, c.head), kInstrumentSuccess);
        Oskavel_SetSignalGain(context_, c.index);
        EXPECT_EQ(card_->GainCode(), c.code);
        EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
    }
}

TEST_P(InstrumentOnEachPath, CardDecodesEveryDistinctGainBackToTheIndexAsked)
{
    for (const auto& [head, distinctRows] : {std::pair{1u, 140}, std::pair{9u, 160}}) {
        ASSERT_EQ(InitWith(0, head), kInstrumentSuccess);
        // Stops before the rows that repeat a code: on head 1 index 140 has the code of 139, so
        // the card could not tell them apart.
        for (int index = 0; index < distinctRows; ++index) {
            Oskavel_SetSignalGain(context_, static_cast<unsigned short>(index));
            ASSERT_EQ(card_->DecodedGain(), index) << "head " << head;
        }
    }
}

TEST_P(InstrumentOnEachPath, FinePositionsMapOntoSlitAndRegister)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    struct Case {
        unsigned short value;
        bool slit;
        unsigned fine;
    };
    const unsigned top = OnBoard() ? 4095 : 4096; // the board's register has 12 bits
    // Up to 4096 the slit is selected and the value is the position, with 0 raised to 1. Above
    // that the slit is deselected and 3240 is taken off: 5000 gives 1760 and 4097 gives 857. The
    // result stops at 3240, so 7000 gives the same as 6480. Starting with 5000 makes the slit
    // change in both directions.
    for (const Case c : {Case{5000, false, 1760}, Case{0, true, 1}, Case{1, true, 1}, Case{4096, true, top},
                         Case{4097, false, 857}, Case{6480, false, 3240}, Case{7000, false, 3240}}) {
        Oskavel_SetFine(context_, c.value);
        EXPECT_EQ(card_->SlitSelected(), c.slit) << c.value;
        EXPECT_EQ(card_->FinePosition(), c.fine) << c.value;
        EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
    }
}

TEST_P(InstrumentOnEachPath, MotorFollowsSpinMotor)
{
    ASSERT_EQ(InitWith(0, 1), kInstrumentSuccess);
    // Off comes first, so that a motor already running after InitCard cannot hide a call that does
    // nothing.
    Oskavel_SpinMotor(context_, 0);
    EXPECT_FALSE(card_->MotorOn());
    Oskavel_SpinMotor(context_, 1);
    EXPECT_TRUE(card_->MotorOn());
    EXPECT_EQ(Oskavel_GetLastError(context_), kInstrumentSuccess);
}

// Runs the tests of this suite once per path, including those in OskavelScanTest.cpp when it is
// linked into the same program.
INSTANTIATE_TEST_SUITE_P(Paths, InstrumentOnEachPath, ::testing::Values(CardPathKind::Board, CardPathKind::Driver),
                         PathName);

TEST(InstrumentContext, NullContextAnswersWithoutTouchingAnything)
{
    int flag = 42;
    unsigned short samples[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(Oskavel_InitCard(nullptr, 0x300), kInstrumentNullContext);
    EXPECT_EQ(Oskavel_IsPulsedSystem(nullptr), kInstrumentNullContext);
    EXPECT_EQ(Oskavel_GetLastError(nullptr), kInstrumentNullContext);
    // The answer to a null context differs by function: GetHeadType gives -1 and GetBoardVer gives
    // kInstrumentVersionRefused, not kInstrumentNullContext. Callers cannot test for one common
    // value.
    EXPECT_EQ(Oskavel_GetHeadType(nullptr, &flag), -1);
    EXPECT_EQ(flag, 42);
    EXPECT_EQ(Oskavel_GetBoardVer(nullptr), kInstrumentVersionRefused);
    Oskavel_SetFine(nullptr, 10);
    Oskavel_SetSignalGain(nullptr, 10);
    Oskavel_SpinMotor(nullptr, 1);
    Oskavel_TriggerData(nullptr);
    EXPECT_EQ(Oskavel_IsScanReady(nullptr), 0);
    EXPECT_EQ(Oskavel_DaqInProgress(nullptr), 0);
    EXPECT_EQ(Oskavel_ReadData(nullptr, samples, 8), 0);
    EXPECT_EQ(Oskavel_CapReadData(nullptr, samples, 8), kInstrumentNullContext);
    EXPECT_EQ(samples[0], 7);
    EXPECT_EQ(Oskavel_Open(nullptr), nullptr);
    Oskavel_Close(nullptr);
    // Close accepts both a null address and the address of a null context.
    InstrumentContext* none = nullptr;
    Oskavel_Close(&none);
    EXPECT_EQ(none, nullptr);
}

TEST(InstrumentContext, OpenOverAnOpenContextStartsAfresh)
{
    InstrumentContext* context = nullptr;
    ASSERT_NE(Oskavel_Open(&context), nullptr);
    EXPECT_EQ(Oskavel_GetLastError(context), kInstrumentSuccess);
    // The flag pointer may be null when just the return value is wanted.
    EXPECT_EQ(Oskavel_GetHeadType(context, nullptr), 0);
    int flag = 0;
    Oskavel_GetHeadType(context, &flag);
    // Until a card is set up the flag is -1, which no known head reports.
    EXPECT_EQ(flag, -1);
    // Returns the same pointer: the context is reset in place, so copies of the pointer held
    // elsewhere stay valid.
    EXPECT_EQ(Oskavel_Open(&context), context);
    Oskavel_Close(&context);
    EXPECT_EQ(context, nullptr);
}

TEST(InstrumentContext, CardInfoIsThePortAddressSetting)
{
    const IniMachineSettings settings = IniMachineSettings::FromText(
        "[SYSTEM\\CurrentControlSet\\Services\\Brimlow\\Brimlow0\\Parameters]\nPortAddress0=0x308\n");
    {
        const ScopedMachineSettings scoped(settings);
        // Needs neither a context nor a card: the port is read from the current settings at each
        // call.
        EXPECT_EQ(Oskavel_GetCardInfo(), 0x308);
    }
    const IniMachineSettings empty = ServiceSettings("Interface=0\n");
    const ScopedMachineSettings scoped(empty);
    EXPECT_EQ(Oskavel_GetCardInfo(), kInstrumentNotConfigured);
}

// The default backends: no board answers, no device exists. Without a device every request
// fails; a context left without a card ignores settings and refuses to arm.
TEST(InstrumentContext, WithoutTheInstrumentEveryOperationFailsQuickly)
{
    struct Case {
        const char* lines;
        int init;
        int afterSetting; // last error after fine, gain and motor
        short boardVersion;
    };
    SteppingClock clock;
    const ScopedClock scopedClock(clock);
    // With no usable path the settings are ignored and the last error stays at success. With
    // Interface=0 the driver path is chosen, so every setting becomes a request that fails, and
    // GetBoardVer returns that failure instead of -1.
    for (const Case c : {Case{"", kInstrumentInvalidSetting, kInstrumentSuccess, -1},
                         Case{"Interface=0\n", kInstrumentOpenFailed, kInstrumentRequestFailed, kInstrumentRequestFailed},
                         Case{"Interface=2\nCbNum=0\n", kInstrumentInvalidSetting, kInstrumentSuccess, -1}}) {
        SCOPED_TRACE(c.lines);
        const IniMachineSettings settings = ServiceSettings(c.lines);
        const ScopedMachineSettings scoped(settings);
        InstrumentContext* context = nullptr;
        Oskavel_Open(&context);
        EXPECT_EQ(Oskavel_InitCard(context, 0x300), c.init);

        Oskavel_SetFine(context, 2000);
        EXPECT_EQ(Oskavel_GetLastError(context), c.afterSetting);
        Oskavel_SetSignalGain(context, 10);
        EXPECT_EQ(Oskavel_GetLastError(context), c.afterSetting);
        Oskavel_SpinMotor(context, 1);
        EXPECT_EQ(Oskavel_GetLastError(context), c.afterSetting);
        EXPECT_EQ(Oskavel_GetBoardVer(context), c.boardVersion);
        EXPECT_EQ(Oskavel_IsPulsedSystem(context), 0);

        Oskavel_TriggerData(context);
        EXPECT_EQ(Oskavel_GetLastError(context), kInstrumentRequestFailed);
        EXPECT_EQ(Oskavel_DaqInProgress(context), 0);
        unsigned short samples[16] = {};
        // Reports that no scan came although each arm was refused; the last error after ReadData
        // still says that the request failed.
        EXPECT_EQ(Oskavel_CapReadData(context, samples, 16), kInstrumentNoScanReady);
        EXPECT_EQ(Oskavel_ReadData(context, samples, 16), 0);
        EXPECT_EQ(Oskavel_GetLastError(context), kInstrumentRequestFailed);
        EXPECT_EQ(Oskavel_IsScanReady(context), 0);
        Oskavel_Close(&context);
    }
    // Covers all three cases together. A CapReadData that waited after each refused arm would
    // alone take 8800 ms.
    EXPECT_LT(clock.Elapsed(), 1000u);
}

} // namespace
