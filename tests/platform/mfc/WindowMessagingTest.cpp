/*
 * Exercises posted messages, timers and the lifetime of documents and their views on a real event
 * loop. RecordingWnd logs what reaches it, and the tests run the loop for a set time and then read
 * the log. LoggingView writes to a ViewLog owned by the test, which has to outlive the views
 * because they report while being destroyed.
 */
#include "mfc/CDocument.h"
#include "mfc/CView.h"
#include "mfc/CWnd.h"
#include "services/MessageBoxService.h"
#include "support/EventLoop.h"
#include "support/ScriptedMessageBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

class RecordingWnd : public CWnd {
public:
    RecordingWnd() { CreateWindowHandle(); }

    std::vector<std::pair<UINT, WPARAM>> received;
    std::vector<qint64> timerTimes;
    QElapsedTimer clock;

protected:
    // Logs user messages and passes everything on. WM_TIMER is below WM_USER, so ticks are logged
    // by OnTimer() and not twice.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER) {
            received.emplace_back(message, wParam);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR id) override
    {
        timerTimes.push_back(clock.elapsed());
        received.emplace_back(WM_TIMER, id);
    }
};

} // namespace

TEST(PostedMessages, ArriveInOrderAndAreDroppedWhenTheReceiverHasGone)
{
    RecordingWnd kept;
    auto gone = std::make_unique<RecordingWnd>();
    const HWND goneHandle = gone->GetSafeHwnd();
    EXPECT_TRUE(kept.PostMessage(WM_USER + 1, 1));
    EXPECT_TRUE(gone->PostMessage(WM_USER + 1, 9));
    EXPECT_TRUE(kept.PostMessage(WM_USER + 2, 2));
    gone.reset();
    // Posting only queues; nothing is delivered until the event loop runs.
    EXPECT_TRUE(kept.received.empty());
    RunEventLoopFor(10);
    EXPECT_EQ(kept.received, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 1, 1}, {WM_USER + 2, 2}}));
    EXPECT_FALSE(IsWindow(goneHandle));
}

TEST(WindowTimers, SettingAgainRestartsTheTimerAndKillStopsIt)
{
    RecordingWnd wnd;
    wnd.clock.start();
    ASSERT_NE(wnd.SetTimer(4, 200), 0u);
    RunEventLoopFor(100);
    const qint64 restartedAt = wnd.clock.elapsed();
    // Comes about 100 ms into the first period. Had the old timer gone on, its tick would come
    // about 100 ms after the restart, well under the 195 checked below, which allows a little
    // timer slack.
    ASSERT_NE(wnd.SetTimer(4, 200), 0u);
    RunEventLoopFor(50);
    EXPECT_TRUE(wnd.timerTimes.empty()) << "a fresh 200 ms period runs from the restart";
    ASSERT_TRUE(RunEventLoopUntil([&] { return !wnd.timerTimes.empty(); }));
    EXPECT_GE(wnd.timerTimes[0] - restartedAt, 195) << "the restart moved the first tick";
    EXPECT_TRUE(wnd.KillTimer(4));
    EXPECT_FALSE(wnd.KillTimer(4));
    RunEventLoopFor(250); // longer than a period: a timer still running would tick in it
    EXPECT_EQ(wnd.timerTimes.size(), 1u);
}

TEST(WindowTimers, KeepFiringInsideAModalMessageBoxAndStopWithTheirWindow)
{
    auto wnd = std::make_unique<RecordingWnd>();
    ScriptedMessageBox boxes;
    // Stands in for a box left open: 100 ms hold up to five periods of 20 ms, and two are enough
    // to pass on a slow machine.
    boxes.whileOpen = [] { RunEventLoopFor(100); };
    wnd->SetTimer(7, 20);
    ShowMessageBox("Busy", "Tessarine Viewer", MB_OK);
    EXPECT_GE(wnd->timerTimes.size(), 2u);

    const HWND handle = wnd->GetSafeHwnd();
    wnd->DestroyWindow();
    EXPECT_EQ(SetTimer(handle, 7, 20, nullptr), 0u) << "a window that has gone gets no timer";
    wnd.reset();
    // The window object is freed by now, so a timer still running would reach it here.
    RunEventLoopFor(50);
}

namespace {

struct ViewLog {
    std::vector<std::pair<int, LPARAM>> updates;
    std::vector<int> destroyedWithDocument;
};

class LoggingView : public CView {
public:
    LoggingView(int id, ViewLog& log) : id_(id), log_(log) { CreateWindowHandle(); }

    void OnUpdate(CView*, LPARAM hint, CObject*) override { log_.updates.emplace_back(id_, hint); }

protected:
    // The sign tells whether the document was still attached: 2 means yes, -2 no. Ids therefore
    // start at 1, as 0 has no sign.
    void OnDestroy() override { log_.destroyedWithDocument.push_back(GetDocument() != nullptr ? id_ : -id_); }

private:
    int id_;
    ViewLog& log_;
};

} // namespace

TEST(Documents, UpdateViewsInCreationOrderAndCloseThemBeforeDeletingThemselves)
{
    ViewLog log;
    // On the heap because closing makes the document delete itself; it must not be used after
    // OnCloseDocument().
    auto* document = new CDocument;
    CView* views[3];
    for (int i = 0; i < 3; ++i) {
        views[i] = new LoggingView(i + 1, log);
        document->AddView(views[i]);
    }
    // The view passed as sender is skipped, so only 1 and 3 are updated.
    document->UpdateAllViews(views[1], MAKELONG(0x950, 4));
    const LPARAM hint = MAKELONG(0x950, 4);
    EXPECT_EQ(LOWORD(hint), 0x950);
    EXPECT_EQ(HIWORD(hint), 4);
    EXPECT_EQ(log.updates, (std::vector<std::pair<int, LPARAM>>{{1, hint}, {3, hint}}));

    POSITION position = document->GetFirstViewPosition();
    std::vector<CView*> order;
    // GetNextView() returns the current view and moves position on, to 0 after the last.
    while (position != 0) {
        order.push_back(document->GetNextView(position));
    }
    EXPECT_EQ(order, (std::vector<CView*>{views[0], views[1], views[2]}));

    document->OnCloseDocument();
    EXPECT_EQ(log.destroyedWithDocument, (std::vector<int>{1, 2, 3}));
}

TEST(Documents, ADocumentGoesWithItsLastViewUnlessAutoDeleteIsOff)
{
    ViewLog log;
    CDocument kept;
    // The document is on the stack, so this must be set before its last view goes, or it would
    // delete itself.
    kept.m_bAutoDelete = FALSE;
    CView* view = new LoggingView(1, log);
    kept.AddView(view);
    view->DestroyWindow();
    EXPECT_EQ(kept.GetFirstViewPosition(), 0u);
}
