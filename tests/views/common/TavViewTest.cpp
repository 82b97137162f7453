/*
 * Checks the base view through one rectangular view that the fixture opens in a main frame, backed
 * by a harness document. The cases change the view's m_placement record, send commands to the main
 * frame or send hints through the document, then read that record, the document's counters, the
 * scripted message boxes or the clipboard. Saving and loading pass through RecordImage archives,
 * whose bytes a test can read back piece by piece. The fixture works in a fixed order, because the
 * view can only be found once a main frame has an active child.
 */
#include "support/RecordImage.h"
#include "support/ViewHarness.h"
#include "views/common/ViewKind.h"

#include "document/UpdateCode.h"
#include "support/FakeClipboard.h"

#include <QMdiSubWindow>

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class TavViewTest : public ::testing::Test, protected ViewHarness {
protected:
    TavViewTest()
    {
        rectTemplate = MakeHarnessTemplate<VIEW_RECTANGULAR>(IDR_RECTANGULAR);
        app.AddDocTemplate(rectTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        // A null path asks for a new document; its frame becomes the active child, and the next
        // line finds the view through it.
        doc = dynamic_cast<HarnessDoc*>(rectTemplate->OpenDocumentFile(nullptr));
        view = dynamic_cast<ProbeView*>(main->MDIGetActive()->GetActiveView());
    }

    CDocTemplate* rectTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
    HarnessDoc* doc = nullptr;
    ProbeView* view = nullptr;
};

} // namespace

TEST_F(TavViewTest, KeyNameComesFromTheKind)
{
    EXPECT_EQ(view->GetKeyName(), "DIDORORFILE");
    EXPECT_EQ(view->GetViewKind(), VIEW_RECTANGULAR);
}

TEST_F(TavViewTest, SavedStateIsTheTypeHeaderAndTheFramesPlacement)
{
    // MoveWindow takes a width and height while the placement stores edges, so 5 + 305 gives the
    // right edge of 310 expected below.
    main->MDIGetActive()->MoveWindow(5, 6, 305, 206, FALSE);
    view->m_placement.updateRate = 7;
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    RecordImage::Reader reader(writer.Bytes());
    unsigned char header[6];
    // The type header has to be taken off first, since the placement record starts right behind
    // its six bytes.
    reader.archive.ReadExactly(header, 6);
    EXPECT_EQ(header[0], VIEW_RECTANGULAR);
    EXPECT_EQ(header[2], 0xFF);
    CViewPlacement read;
    ASSERT_TRUE(read.Read(&reader.ar));
    EXPECT_EQ(read.placement.rcNormalPosition.left, 5);
    EXPECT_EQ(read.placement.rcNormalPosition.right, 310);
    EXPECT_EQ(read.updateRate, 7);
}

TEST_F(TavViewTest, LoadingClearsCollectingAndKeepsRestoring)
{
    // Both the view and the stored record say collecting, so the 0 below can come from neither and
    // must be set by the load.
    view->m_placement.collecting = 1;
    CViewPlacement stored;
    stored.collecting = 1;
    RecordImage::Writer writer;
    stored.Write(&writer.ar);
    RecordImage::Reader reader(writer.Bytes());
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_placement.collecting, 0u);
    EXPECT_TRUE(view->m_restoring);
    // An archive with no bytes makes the load report failure.
    RecordImage::Reader empty({});
    EXPECT_FALSE(view->LoadViewState(&empty.ar));
}

TEST_F(TavViewTest, CollectorPeriodFollowsTheRate)
{
    // The period is the unit in milliseconds divided by the rate, rounded down: 1000 / 5 is 200
    // and 60000 / 7 is 8571. A rate of 0 or the unknown unit 3 requests no collector at all.
    const struct {
        std::uint16_t rate;
        std::uint16_t unit;
        std::vector<UINT> periods;
    } cases[] = {
        {5, kRatePerSecond, {200}}, {7, kRatePerMinute, {8571}}, {1, kRatePerHour, {3600000}},
        {0, kRatePerSecond, {}},    {5, 3, {}},
    };
    for (const auto& c : cases) {
        doc->collectorPeriods.clear();
        // Starting from 1 separates the outcomes: a refused request drops the flag to 0, while a
        // rate that makes no request leaves it at 1.
        view->m_placement.collecting = 1;
        view->m_placement.updateRate = c.rate;
        view->m_placement.rateUnit = c.unit;
        view->ApplyTiming();
        EXPECT_EQ(doc->collectorPeriods, c.periods) << c.rate << " per unit " << c.unit;
        EXPECT_EQ(view->m_placement.collecting, c.periods.empty() ? 1u : 0u) << "a refused collector stops collecting";
    }
}

TEST_F(TavViewTest, CollectChangedHintMakesTheViewFollowTheDocument)
{
    view->m_placement.updateRate = 1;
    // The document has to accept the collector, because a refused one would clear the flag again.
    // The hint carries its code in the low word and the new collecting state in the high word.
    doc->acceptCollectors = TRUE;
    doc->UpdateAllViews(nullptr, MAKELONG(UM_COLLECT_CHANGED, 1));
    EXPECT_EQ(view->m_placement.collecting, 1u);
    doc->UpdateAllViews(nullptr, MAKELONG(UM_COLLECT_CHANGED, 0));
    EXPECT_EQ(view->m_placement.collecting, 0u);
}

TEST_F(TavViewTest, MessagesPauseTheDocumentFirst)
{
    // Just one answer is queued, for the first box; the second box returns IDOK without one.
    boxes.answers.push_back(IDYES);
    EXPECT_EQ(view->ShowMessage(10392, 10303, MB_YESNO), IDYES);
    EXPECT_EQ(view->ShowMessageText(10491, "Caption", MB_OK), IDOK);
    EXPECT_EQ(doc->pauses, 2);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "You may not open more than 20 windows");
    EXPECT_EQ(boxes.shown[0].caption, "Process Error");
    EXPECT_EQ(boxes.shown[1].caption, "Caption");
}

TEST_F(TavViewTest, ResolutionCommandsCheckTheirItem)
{
    // The command goes to the main frame and still changes the active view, so this also covers
    // the routing. The item updates below take the same way.
    main->SendMessage(WM_COMMAND, ID_RESOLUTION_LOW);
    EXPECT_EQ(view->m_placement.resolution, 2u);
    CCmdUI low(ID_RESOLUTION_LOW);
    low.DoUpdate(main, TRUE);
    EXPECT_TRUE(low.IsEnabled());
    EXPECT_EQ(low.GetCheck(), 1);
    CCmdUI high(ID_RESOLUTION_HIGH);
    high.DoUpdate(main, TRUE);
    EXPECT_EQ(high.GetCheck(), 0);
}

TEST_F(TavViewTest, CopyPutsThePictureOfTheClientAreaUnlessTheFrameIsMinimised)
{
    FakeClipboard clipboard;
    main->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    ASSERT_EQ(clipboard.puts.size(), 1u);
    const QImage& picture = clipboard.puts[0].picture;
    ASSERT_FALSE(picture.isNull()) << "the view's own rendering, wherever it is on the screen";
    EXPECT_EQ(picture.size(), view->Widget()->size());
    EXPECT_TRUE(clipboard.puts[0].text.empty()) << "the base view adds no text";
    qobject_cast<QMdiSubWindow*>(main->MDIGetActive()->Widget())->showMinimized();
    main->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(clipboard.puts.size(), 1u) << "Copy is disabled while the frame is minimised";
}

TEST_F(TavViewTest, CopyReachesTheSystemClipboard)
{
    // Clearing first proves that the picture comes from this command, and clearing at the end
    // leaves nothing behind for other tests.
    QGuiApplication::clipboard()->clear();
    main->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), view->Widget()->size());
    QGuiApplication::clipboard()->clear();
}
