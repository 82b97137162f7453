/*
 * Checks the timing arithmetic of collectors and, on a document with a switchable card, the
 * collector table, the pause count, path and date helpers, the window title and the collect
 * switch. Fields are read directly, since slot order and the pause count matter as much as return
 * values. Collector times are plain numbers, whereas the pause test runs an event loop inside an
 * open message box.
 */
#include "document/Collector.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "support/EventLoop.h"
#include "support/FakeMainFrame.h"
#include "support/PlainTavDoc.h"
#include "support/ScriptedMessageBox.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A settable card lets a test take the card away between calls; AddCollector and SetCollect(TRUE)
// then refuse.
class CardDoc : public PlainTavDoc {
public:
    BOOL CheckCard() override { return card; }
    BOOL card = TRUE;
};

// The list belongs to the test and has to outlive the view, which keeps a reference to it.
class HintView : public CView {
public:
    explicit HintView(std::vector<LPARAM>& hints) : hints_(hints) { CreateWindowHandle(); }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints_.push_back(hint); }

private:
    std::vector<LPARAM>& hints_;
};

} // namespace

TEST(Collector, PeriodsAreShortenedByFiveWithATenMillisecondFloor)
{
    // The floor is chosen by the request, not the result: 10 gives 10 - 5 = 5, while 9 gives 10.
    // For 0 a plain unsigned subtraction would wrap to a huge period.
    const std::pair<UINT, DWORD> cases[] = {{1000, 995}, {10, 5}, {9, 10}, {0, 10}, {5000, 4995}};
    for (const auto& [request, period] : cases) {
        EXPECT_EQ(CCollector(1, request, nullptr).period, period) << request;
    }
}

TEST(Collector, IsDueOncePerPeriodAcrossTheClockWrapAndNeverWhenInactive)
{
    CCollector c(-1, 1005, nullptr);
    // This is 256 ms before the 32-bit clock wraps. With a period of 1005 - 5 = 1000, the
    // collector is due at 1000 - 256 = 744, or 0x2E8, after the wrap. Being due moves last to that
    // time, so 1 ms later it is not due.
    c.last = 0xFFFFFF00u;
    EXPECT_FALSE(c.IsDue(0xFFFFFF00u + 999));
    EXPECT_TRUE(c.IsDue(0xFFFFFF00u + 1000)) << "1000 ms later, past the wrap";
    EXPECT_EQ(c.last, 0x000002E8u);
    EXPECT_FALSE(c.IsDue(0x000002E9u));
    // A count of -1 has no limit and stays as it is; a count of 1 runs out on the first CountDown.
    c.CountDown();
    EXPECT_EQ(c.remaining, -1);

    CCollector once(1, 1005, nullptr);
    once.CountDown();
    EXPECT_FALSE(once.IsActive());
    EXPECT_FALSE(once.IsDue(once.last + 5000));
}

TEST(TavDoc, HoldsFourteenCollectorsOnePerOwnerAndShiftsOnRemoval)
{
    CardDoc doc;
    CWnd owners[15];
    for (int i = 0; i < 14; ++i) {
        ASSERT_TRUE(doc.AddCollector(-1, 1000, &owners[i])) << i;
        // The due owners run parallel to the collectors, so a removal has to shift both arrays by
        // one slot.
        doc.m_dueOwners[i] = &owners[i];
    }
    EXPECT_FALSE(doc.AddCollector(-1, 1000, &owners[14]));
    EXPECT_TRUE(doc.RemoveCollector(&owners[3]));
    EXPECT_FALSE(doc.RemoveCollector(&owners[3]));
    EXPECT_EQ(doc.GetCollectorCount(), 13);
    EXPECT_EQ(doc.m_collectors[3]->owner, &owners[4]);
    EXPECT_EQ(doc.m_dueOwners[3], &owners[4]);
    EXPECT_EQ(doc.m_dueOwners[12], &owners[13]);
    EXPECT_EQ(doc.m_dueOwners[13], nullptr);
    EXPECT_EQ(doc.m_collectors[13], nullptr);
    EXPECT_TRUE(doc.AddCollector(-1, 1000, &owners[14]));

    // An owner already in the full table is accepted: its old entry goes and the new one is
    // appended in slot 13, with period 200 - 5 = 195.
    EXPECT_TRUE(doc.AddCollector(5, 200, &owners[0]));
    EXPECT_EQ(doc.GetCollectorCount(), 14);
    EXPECT_EQ(doc.m_collectors[13]->owner, &owners[0]);
    EXPECT_EQ(doc.m_collectors[13]->remaining, 5);
    EXPECT_EQ(doc.m_collectors[13]->period, 195u);
    EXPECT_EQ(doc.m_suspendCount, 0);

    doc.card = FALSE;
    EXPECT_FALSE(doc.AddCollector(1, 1000, &owners[1]));
    EXPECT_EQ(doc.GetCollectorCount(), 14);
}

TEST(TavDoc, PausesEndThroughTimerFourWhileAMessageBoxIsStillOpen)
{
    InstallStringTable();
    CWinApp app("Tessarine Viewer");
    FakeMainFrame frame(app);
    CardDoc doc;
    frame.activeDocument = &doc;
    // Resuming without a pause leaves the count at 0 instead of making it negative.
    doc.Resume();
    EXPECT_EQ(doc.m_suspendCount, 0);

    ScriptedMessageBox boxes;
    // Expected samples: 1 from the box itself, 2 once PauseFor adds its own pause, 2 again 200 ms
    // later, 0 at the end. The second pause starts at 100 ms and restarts the timer, so both run
    // out near 600 ms rather than 500.
    std::vector<std::int32_t> duringBox;
    qint64 pausedFor = 0;
    boxes.whileOpen = [&] {
        duringBox.push_back(doc.m_suspendCount);
        QElapsedTimer clock;
        // Each step runs from a timer due before the pause timer, so it comes first however late
        // the loop runs.
        QTimer::singleShot(100, [&] {
            clock.start();
            doc.PauseFor(500); // a second box 100 ms later restarts the timer
            duringBox.push_back(doc.m_suspendCount);
            QTimer::singleShot(200, [&] { duringBox.push_back(doc.m_suspendCount); });
        });
        RunEventLoopUntil([&] { return duringBox.size() == 3 && doc.m_suspendCount == 0; }, 60000);
        pausedFor = clock.elapsed();
        duringBox.push_back(doc.m_suspendCount);
    };
    frame.ShowMessage(IDS_COULD_NOT_READ_FILE, IDS_FILE_ERROR, MB_OK);
    EXPECT_EQ(duringBox, (std::vector<std::int32_t>{1, 2, 2, 0}));
    EXPECT_GE(pausedFor, 495) << "both pauses end 500 ms after the second began";
    EXPECT_EQ(doc.m_pendingPauses, 0u);
    EXPECT_FALSE(frame.KillTimer(ID_TIMER_PAUSE)) << "the pause timer is one-shot";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not read file");
}

TEST(TavDoc, ChangeExtensionLooksForTheDotInTheFileNameOnly)
{
    CardDoc doc;
    // The last dot counts, and only if it follows the last separator of either kind, so run.1
    // stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.kvd"}, {"a.b.c", "a.b.kvd"}, {"a.", "a.kvd"},
        {"/data/run.1/scan", "/data/run.1/scan.kvd"}, {"C:\\run.1\\scan", "C:\\run.1\\scan.kvd"},
        {"/data/run.1/scan.cfg", "/data/run.1/scan.kvd"}};
    for (const auto& [path, expected] : cases) {
        CString changed = path;
        doc.ChangeExtension(changed, "kvd");
        EXPECT_EQ(changed, expected) << path;
    }
}

TEST(TavDoc, DateAndTimeStringsAreMonthDayYearAndHoursMinutesSeconds)
{
    CardDoc doc;
    char date[11];
    char time[9];
    char expectedDate[16];
    char expectedTime[16];
    std::time_t before;
    // Repeats when the second changed in between, as the strings and the expected text could then
    // come from different times.
    do {
        before = std::time(nullptr);
        doc.GetDateString(date);
        doc.GetTimeString(time);
        std::tm local{};
        localtime_r(&before, &local);
        std::strftime(expectedDate, sizeof expectedDate, "%m/%d/%Y", &local);
        std::strftime(expectedTime, sizeof expectedTime, "%H:%M:%S", &local);
    } while (std::time(nullptr) != before);
    EXPECT_STREQ(date, expectedDate);
    EXPECT_STREQ(time, expectedTime);
}

TEST(TavDoc, TitleAndCloseSetTheMainWindowCaptionOnly)
{
    CWinApp app("Tessarine Viewer");
    FakeMainFrame frame(app);
    auto* doc = new CardDoc;
    // Closing deletes a document with this flag, so it lives on the heap and is not touched after
    // OnCloseDocument.
    doc->m_bAutoDelete = TRUE;
    doc->SetTitle("/data/a.kvd");
    EXPECT_EQ(frame.GetWindowText(), "Tessarine Viewer - /data/a.kvd");
    EXPECT_EQ(doc->GetTitle(), "");
    doc->OnCloseDocument();
    EXPECT_EQ(frame.GetWindowText(), "Tessarine Viewer");
}

TEST(TavDoc, SwitchingCollectionOnNeedsTheCardAndTellsEveryView)
{
    CardDoc doc;
    std::vector<LPARAM> hints;
    doc.AddView(new HintView(hints));
    doc.card = FALSE;
    doc.SetCollect(TRUE);
    EXPECT_FALSE(doc.IsCollecting());
    EXPECT_TRUE(hints.empty());
    doc.card = TRUE;
    doc.SetCollect(TRUE);
    EXPECT_TRUE(doc.IsCollecting());
    doc.SetCollect(FALSE);
    // The low word is the hint code, the high word the new state.
    EXPECT_EQ(hints, (std::vector<LPARAM>{MAKELONG(UM_COLLECT_CHANGED, 1), MAKELONG(UM_COLLECT_CHANGED, 0)}));
    doc.OnCloseDocument();
}
