/*
 * Checks a serial link to a stage by the exact bytes that reach a simulated one. A test opens the
 * link on the simulated device, issues commands and compares the stage's record, which grows from
 * the first byte on, with text built by Transaction. Waits run against a simulated clock. A stage
 * that does not answer ends the program, so those cases run in a child process whose exit code and
 * stderr are examined.
 */
#include "document/CSerialLink.h"

#include "support/ScriptedMessageBox.h"
#include "support/sim/SimulatedStage.h"
#include "support/sim/SimulatedStageClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Transaction(int code)
{
    return "Y " + std::to_string(code) + "\rX\r";
}

// Runs the stage's waits ten times faster than real time: the settle wait takes 25 ms and the
// 30 s acknowledgement wait still gives the stage 3 s.
class StageLinkTest : public ::testing::Test {
protected:
    void Connect()
    {
        ASSERT_TRUE(link.Open(stage.DeviceName()));
        ASSERT_TRUE(link.IsOpen());
    }

    // Members are built in this order and destroyed in reverse, so the fast clock is in force
    // before the stage and link exist, and the link goes before the stage it talks to.
    SimulatedStageClock fastClock{10.0};
    SimulatedStage stage;
    CSerialLink link;
};

TEST_F(StageLinkTest, EveryCommandIsSelectedThenRunAndWaitsForItsOwnLetter)
{
    const std::vector<std::pair<char, std::vector<int>>> table = {
        {'P', {200, 220, 240}},
        {'N', {300, 320, 340, 360, 380, 400, 420, 440, 460, 480, 500, 520, 540, 560, 1200}},
        {'D', {600}},
    };
    Connect();
    std::string sent;
    for (const auto& [letter, codes] : table) {
        for (const int code : codes) {
            EXPECT_EQ(link.Query(code), std::string(1, letter) + "\r") << code;
            sent += Transaction(code);
        }
    }
    EXPECT_EQ(stage.Received(), sent);
}

TEST_F(StageLinkTest, SpeedCommandsFollowTheHeadAndTheComingMove)
{
    struct Case {
        int mode;
        int code;
        const char* bytes;
    };
    // Code 1200 doubles the R and S values of mode 0 from 100 to 200, and 540 and 600 raise them
    // to 150 in mode 1. Modes -1 and 2 send no speed lines.
    const Case cases[] = {
        {0, 300, "R 100\rS 100\rF 10\r"}, {0, 340, "R 100\rS 100\rF 10\r"}, {0, 1200, "R 200\rS 200\rF 15\r"},
        {1, 320, "R 100\rS 100\rF 8\r"},  {1, 540, "R 150\rS 150\rF 12\r"}, {1, 600, "R 150\rS 150\rF 12\r"},
        {-1, 340, ""},                    {2, 540, ""},
    };
    Connect();
    std::string sent;
    for (const Case& c : cases) {
        link.SetSpeed(c.mode, c.code);
        link.SendCommand(200); // the stage has everything before it once it acknowledges
        sent += c.bytes + Transaction(200);
        EXPECT_EQ(stage.Received(), sent) << "mode " << c.mode << ", code " << c.code;
    }
}

TEST_F(StageLinkTest, LetterAfterStrayBytesAcknowledges)
{
    stage.SetBehaviour(SimulatedStage::Behaviour::NoiseFirst);
    Connect();
    EXPECT_EQ(link.Query(600), "D\r");
    EXPECT_EQ(stage.Received(), Transaction(600));
}

TEST_F(StageLinkTest, StatusIsReadyUnlessBitOneIsSetOrTheNumberIsUnreadable)
{
    // Bit one has the value 2: 3 is 2 + 1 and 6 is 4 + 2, so both mean not ready, while 4 leaves
    // it clear. A reply without a number counts as not ready.
    const std::pair<const char*, BOOL> cases[] = {
        {"B 0\r", TRUE}, {"B 1\r", TRUE}, {"B 4\r", TRUE},  {"B 2\r", FALSE},
        {"B 3\r", FALSE}, {"B 6", FALSE}, {"B\r", FALSE},   {"B ?\r", FALSE},
    };
    Connect();
    std::string sent;
    for (const auto& [reply, ready] : cases) {
        stage.SetStatusReply(reply);
        EXPECT_EQ(link.CheckStatus(), ready) << reply;
        sent += Transaction(200) + Transaction(1220);
    }
    EXPECT_EQ(stage.Received(), sent);
}

TEST_F(StageLinkTest, ClosedLinkSendsNothing)
{
    CSerialLink neverOpened;
    Connect();
    CSerialLink copy = link;
    EXPECT_EQ(copy.Close(), TRUE);
    EXPECT_FALSE(link.IsOpen()) << "copies share one port";

    // Covers a link that was never opened, one closed through its copy and the copy that did the
    // closing. Closing again still reports TRUE.
    for (CSerialLink* closed : {&neverOpened, &link, &copy}) {
        closed->SetSpeed(0, 340);
        closed->SendCommand(600);
        EXPECT_EQ(closed->Query(600), "");
        EXPECT_EQ(closed->CheckStatus(), FALSE);
        EXPECT_EQ(closed->Close(), TRUE);
    }

    // A fresh link's acknowledged command marks the end of the record. Finding it alone there
    // shows that the closed links sent nothing.
    CSerialLink witness;
    ASSERT_TRUE(witness.Open(stage.DeviceName()));
    witness.SendCommand(500);
    EXPECT_EQ(stage.Received(), Transaction(500));
}

TEST_F(StageLinkTest, CodeWithoutAnAcknowledgementIsNotSent)
{
    Connect();
    EXPECT_EQ(link.Query(999), "");
    link.SendCommand(1200);
    EXPECT_EQ(stage.Received(), Transaction(1200));
}

TEST_F(StageLinkTest, QueriesOfCopiesOnTwoThreadsStayWhole)
{
    Connect();
    constexpr int kRounds = 6;
    // The link is taken by value, so each thread queries through its own object on the shared
    // port. The vectors are separate too and are read after both joins.
    auto queryRepeatedly = [](CSerialLink copy, int code, std::vector<std::string>* replies) {
        for (int i = 0; i < kRounds; ++i) {
            replies->push_back(copy.Query(code));
        }
    };
    std::vector<std::string> homeReplies;
    std::vector<std::string> statusReplies;
    std::thread home(queryRepeatedly, link, 600, &homeReplies);
    std::thread status(queryRepeatedly, link, 1220, &statusReplies);
    home.join();
    status.join();

    EXPECT_THAT(homeReplies, ::testing::Each(std::string("D\r")));
    EXPECT_THAT(statusReplies, ::testing::Each(std::string("B 0\r")));
    const std::string received = stage.Received();
    const std::string transactions[] = {Transaction(600), Transaction(1220)};
    // Walks the record from one transaction to the next. "Y 600\rX\r" takes 8 bytes and "Y
    // 1220\rX\r" 9, so six of each make 102 bytes and 12 steps. A byte from the other thread
    // inside a transaction leaves no match at that offset.
    std::size_t at = 0;
    int whole = 0;
    while (at < received.size()) {
        const std::string* one = nullptr;
        for (const std::string& transaction : transactions) {
            if (received.compare(at, transaction.size(), transaction) == 0) {
                one = &transaction;
            }
        }
        ASSERT_NE(one, nullptr) << "interleaved at byte " << at;
        at += one->size();
        ++whole;
    }
    EXPECT_EQ(whole, 2 * kRounds);
}

TEST(SerialLinkOpen, RefusesWhatIsNoSerialPort)
{
    SimulatedStage stage;
    CSerialLink link;
    EXPECT_EQ(link.Open("/dev/null"), FALSE);
    EXPECT_EQ(link.Open("/nonexistent/ttyS0"), FALSE);
    EXPECT_EQ(link.Open(stage.DeviceName(), 12345), FALSE);
    EXPECT_FALSE(link.IsOpen());
}

// The fatal end runs in a child process; the box reports what it showed on stderr.
class StageSilenceDeathTest : public ::testing::Test {
protected:
    // The threadsafe style starts the test program anew for the child; a bare fork would carry
    // over just the calling thread.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // The callback keeps references, so box and link must live until the process exits. It records
    // the link's state while the box is open.
    static void ReportBoxes(ScriptedMessageBox& box, CSerialLink& link)
    {
        box.whileOpen = [&box, &link] {
            const auto& shown = box.shown.back();
            std::fprintf(stderr, "box [%s] [%s] style %u, link %s\n", shown.text.c_str(), shown.caption.c_str(),
                         shown.style, link.IsOpen() ? "open" : "closed");
        };
    }

    // A regular expression searched for in the child's stderr, hence the escaped brackets and
    // dots. Style 16 is the stop icon, and the link must already be closed when the box opens.
    static constexpr const char* kFatalBox = "box \\[No communication with Tessarine\\.\n"
                                             "Check the configuration\\. Program aborted\\.\\] "
                                             "\\[Tessarine Viewer\\] style 16, link closed";
};

TEST_F(StageSilenceDeathTest, SilentStageEndsTheProgramWithCode13AfterTheStopBox)
{
    EXPECT_EXIT(
        {
            SimulatedStage stage(SimulatedStage::Behaviour::Silent);
            CSerialLink link;
            ScriptedMessageBox box;
            ReportBoxes(box, link);
            SimulatedStageClock thirtySecondsInAnInstant(1.0, 1000);
            if (link.Open(stage.DeviceName())) {
                // Has to end the process from inside. Returning, or failing to open above, would
                // finish the block normally and fail the death test.
                link.Query(600);
            }
        },
        ::testing::ExitedWithCode(13), kFatalBox);
}

TEST_F(StageSilenceDeathTest, LetterOfAnEarlierReplyDoesNotAcknowledgeTheNext)
{
    EXPECT_EXIT(
        {
            SimulatedStage stage;
            CSerialLink link;
            ScriptedMessageBox box;
            ReportBoxes(box, link);
            if (link.Open(stage.DeviceName())) {
                {
                    SimulatedStageClock fastClock(10.0);
                    link.Query(200);
                }
                stage.SetBehaviour(SimulatedStage::Behaviour::Silent);
                SimulatedStageClock thirtySecondsInAnInstant(1.0, 1000);
                // Waits for the same letter P as the first query, so a leftover from that reply
                // would count as an acknowledgement and the process would not exit.
                link.Query(200);
            }
        },
        ::testing::ExitedWithCode(13), kFatalBox);
}

} // namespace
