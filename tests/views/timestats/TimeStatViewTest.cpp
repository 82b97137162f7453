/*
 * Runs the time statistics view inside a frame window with a scripted document, so that commands,
 * dialogs, saving and export work together as in the program. Open builds template, main window,
 * document and view; Sample then calls OnNewData directly, and the view fetches its widths from
 * the document without a timer. Message boxes and dialogs are answered by scripts that must be in
 * place before the command that opens them. The tests read the outcome from the settings, the
 * chart, the window title and the document's counters.
 */
#include "views/timestats/TimeStatView.h"
#include "views/timestats/TimeStatSamples.h"

#include "document/UpdateCode.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "support/RecordImage.h"
#include "support/ScriptedDialogDriver.h"
#include "support/TemporaryFolder.h"
#include "support/ViewHarness.h"
#include "views/common/ViewKind.h"
#include "support/TestPicture.h"

#include <QImage>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A document with one or two axes, the azimuths 0 and 90 degrees and widths that grow by one
// degree a sample.
class TimeStatDoc : public HarnessDoc {
public:
    // The template's factory creates the document without arguments, so the wanted mode travels
    // through this static, which each new document copies while it is built.
    static inline int nextScanMode = 0;

    int GetScanMode() override { return scanMode; }
    BOOL IsPerpendicular() override { return scanMode == 2; }
    float GetPhi(WORD axis, int /*unit*/) override { return axis == 0 ? 0.0f : 90.0f; }
    int GetMaxUpdateRate() override { return 5; }
    // One counter serves both axes and moves on with every call. With two axes the first sample
    // therefore gives 10 and 11 + 1 = 12, the second 12 and 14.
    float GetClipWidth(WORD axis, WORD /*clip*/) override { return 10.0f + axis + static_cast<float>(widths++); }
    WORD GetUnits() override { return units; }
    void Suspend() override
    {
        ++suspends;
        // The base class must still be called, as it keeps the m_suspendCount that the tests
        // compare.
        CTavDoc::Suspend();
    }

    int scanMode = nextScanMode;
    WORD units = 0;
    int widths = 0;
    int suspends = 0;
};

class TimeStatViewTest : public ::testing::Test, protected ViewHarness {
protected:
    void Open(int scanMode)
    {
        InstallDialogTemplates();
        // This has to come before OpenDocumentFile, since the document reads the mode in its
        // constructor.
        TimeStatDoc::nextScanMode = scanMode;
        auto* statTemplate = new CDocTemplate(
            IDR_TIME_STATISTICS, [] { return new TimeStatDoc; }, [] { return new HarnessViewFrame; },
            [] { return new CTimeStatView; });
        app.AddDocTemplate(statTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        doc = dynamic_cast<TimeStatDoc*>(statTemplate->OpenDocumentFile(nullptr));
        view = dynamic_cast<CTimeStatView*>(main->MDIGetActive()->GetActiveView());
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_NE(view, nullptr);
    }

    void Sample(int times)
    {
        for (int i = 0; i < times; ++i) {
            view->OnNewData(0, 0);
        }
    }

    const XrtChart& Chart() const { return *view->Graph().Chart(); }

    CMDIFrameWnd* main = nullptr;
    TimeStatDoc* doc = nullptr;
    CTimeStatView* view = nullptr;
};

} // namespace

TEST_F(TimeStatViewTest, DefaultSingleAxisView)
{
    Open(0);
    // A fresh settings record asks for both axes; the view has reduced that to one curve to suit
    // the document.
    EXPECT_EQ(view->m_settings.setCount, 1);
    EXPECT_EQ(view->m_settings.capacity, 1000);
    EXPECT_EQ(Chart().NthSetLabel(0), "5.0% Angular Width at 0.0° (deg)");
    EXPECT_EQ(Chart().GetNthDataStyle(0).color, 0x0000FFu);
    EXPECT_EQ(Chart().Values().xMin, 1.0);
    EXPECT_EQ(Chart().Values().xMax, 10.0);
    EXPECT_EQ(Chart().Values().yMin, 0.0);
    EXPECT_EQ(Chart().Values().yMax, 1.0);
    EXPECT_TRUE(Chart().Values().xGridDefault);
    EXPECT_EQ(Chart().Values().xGridStyle.color, 0xC0C0C0u);
    EXPECT_EQ(Chart().Data()->Sets(), 1);
    EXPECT_EQ(main->MDIGetActive()->GetWindowText(), "Time Statistics for Angular Width - Quorvane Inc.");
}

TEST_F(TimeStatViewTest, DefaultPerpendicularViewHasTwoCurves)
{
    Open(2);
    EXPECT_EQ(view->m_settings.setCount, 2);
    EXPECT_EQ(Chart().NthSetLabel(1), "5.0% Angular Width at 90.0° (deg)");
    EXPECT_EQ(Chart().GetNthDataStyle(0).color, 0x0000FFu);
    EXPECT_EQ(Chart().GetNthDataStyle(1).color, 0xFF0000u);
    Sample(1);
    EXPECT_EQ(Chart().Data()->Y(0, 0), 10.0);
    // The second curve reads 12 and not 11 because the shared width counter had already moved on
    // for the first axis.
    EXPECT_EQ(Chart().Data()->Y(1, 0), 12.0);
}

TEST_F(TimeStatViewTest, StatisticCommandsNeedThreePointsAndMinMaxSwitchesBoth)
{
    Open(0);
    // Sends an update request through the view, as a menu would, and reports whether the command
    // came out enabled.
    const auto enabled = [&](UINT id) {
        CCmdUI probe(id);
        probe.DoUpdate(view, FALSE);
        return probe.IsEnabled();
    };
    Sample(2);
    EXPECT_FALSE(enabled(ID_MEAN));
    EXPECT_FALSE(enabled(ID_SHOW_CALCULATIONS));
    Sample(1);
    EXPECT_TRUE(enabled(ID_MEAN));
    EXPECT_TRUE(enabled(ID_STD_DEV));
    view->OnMinMax();
    EXPECT_EQ(view->m_settings.statLines, kStatMinimum | kStatMaximum);
    EXPECT_EQ(Chart().Data()->Sets(), 3);
    // Adding the two lines makes three sets out of one, and the points collected so far must
    // survive that change.
    EXPECT_EQ(Chart().Data()->PointsInUse(), 3);
    EXPECT_EQ(Chart().GetNthDataStyle(2).color, 0x0000FFu);
}

TEST_F(TimeStatViewTest, ASecondEraseQuestionIsAnsweredNoAndTheSuspensionBalances)
{
    Open(0);
    Sample(1);
    ASSERT_EQ(view->m_settings.count, 1);
    BOOL inner = TRUE;
    std::int32_t suspendedBefore = 0;
    boxes.answers = {IDYES};
    // Runs while the first question is on screen and asks again. The inner call must return no at
    // once without opening a box, and must leave the suspend count as it found it.
    boxes.whileOpen = [&] {
        suspendedBefore = doc->m_suspendCount;
        inner = view->ConfirmErase();
        EXPECT_EQ(doc->m_suspendCount, suspendedBefore);
    };
    EXPECT_TRUE(view->ConfirmErase());
    EXPECT_FALSE(inner);
    // One box in all shows that the second question never appeared.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The graph contains data that will be erased by this operation\n Erase ?");
    EXPECT_EQ(boxes.shown[0].caption, "Time Statistics for Angular Width - Quorvane Inc.");
}

TEST_F(TimeStatViewTest, SavedPointsLoadBackAndAKind3WorkspaceStoresNone)
{
    Open(0);
    Sample(3);
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    const std::vector<char> full = writer.Bytes();

    // Answers the question that the reset asks; without a yes the points would stay and the load
    // below would prove nothing.
    boxes.answers = {IDYES};
    view->OnResetGraph();
    ASSERT_EQ(view->m_settings.count, 0);
    RecordImage::Reader reader(full);
    // LoadViewState starts behind the 6-byte type header, so the test consumes it first. The
    // temporary buffer lives until the end of this statement, long enough for the read.
    reader.archive.ReadExactly(std::vector<unsigned char>(6).data(), 6); // the type header
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_settings.count, 3);
    EXPECT_EQ(Chart().Data()->PointsInUse(), 3);
    EXPECT_EQ(Chart().Data()->Y(0, 2), 12.0);
    // The x axis counts points from 1, so index 2 is point 3.
    EXPECT_EQ(Chart().Data()->X(2), 3.0);

    RecordImage::Writer kind3;
    kind3.ar.kind = 3;
    ASSERT_TRUE(view->SaveViewState(&kind3.ar));
    EXPECT_LT(kind3.Bytes().size(), full.size());
    // Leaving the points out of the saved data must not clear them in the view that is being
    // saved.
    EXPECT_EQ(view->m_settings.count, 3);

    // A damaged point record fails the load.
    std::vector<char> damaged = full;
    // The last byte of the image belongs to the points, which are written after the settings.
    damaged.back() ^= 1;
    RecordImage::Reader damagedReader(damaged);
    damagedReader.archive.ReadExactly(std::vector<unsigned char>(6).data(), 6);
    EXPECT_FALSE(view->LoadViewState(&damagedReader.ar));
}

TEST_F(TimeStatViewTest, TextExportAppendsTheNamesAndTheValues)
{
    Open(2);
    view->m_settings.SetName(0, "A");
    view->m_settings.SetName(1, "B");
    // Starts the widths again from 10, so the expected text does not depend on calls made while
    // the view was opened.
    doc->widths = 0;
    Sample(2); // axis 0 gets 10, 12; axis 1 gets 12, 14
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/export.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // view appends to it.
    std::ofstream(path) << "head";
    ASSERT_TRUE(view->WriteViewText(path.c_str()));
    // Binary mode keeps the carriage returns, which are part of the expected text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each row is one sample and each column one curve. The export begins with a line break
    // because the existing text may lack one at its end.
    EXPECT_EQ(text.str(), "head\r\nTime statistics view data:\r\nA,B\r\n10.,12.\r\n12.,14.\r\n");
    const std::size_t shown = boxes.shown.size();
    // The path does not exist, and the export must not create it: it only appends to a text
    // already begun.
    EXPECT_FALSE(view->WriteViewText((folder.Path() + "/missing.txt").c_str()));
    EXPECT_EQ(boxes.shown.size(), shown) << "the export as a whole reports the failure";
    EXPECT_FALSE(view->WriteViewText("nodot"));
}

TEST_F(TimeStatViewTest, AmplitudeUnitsChangeRenamesTheCurvesAndDropsThePoints)
{
    Open(0);
    view->m_settings.paramType = 26;
    view->m_settings.SetName(0, "Centroid Amplitude at 0.0° (a.u.)");
    view->m_settings.SetName(1, "no bracket");
    Sample(2);
    doc->units = 1;
    view->OnUnitsChanged(0x4, 0);
    EXPECT_EQ(view->m_settings.Name(0), "Centroid Amplitude at 0.0°  (cnts)");
    // The name is cut at its opening bracket and the new unit is put behind it. Without a bracket
    // nothing of the old text is left.
    EXPECT_EQ(view->m_settings.Name(1), " (cnts)");
    EXPECT_EQ(view->m_settings.count, 0);
    EXPECT_TRUE(boxes.shown.empty());

    view->m_settings.paramType = 22;
    view->OnUnitsChanged(0x4, 0);
    // Type 22 is a width and has no amplitude unit, so its names stay. Renaming again would show
    // here as a second leading blank.
    EXPECT_EQ(view->m_settings.Name(1), " (cnts)");
}

TEST_F(TimeStatViewTest, RendersTheSampleChart)
{
    Open(2);
    // Called directly, the command is not held back by the three-point rule, which only governs
    // whether the menu entry is enabled.
    view->OnMean();
    Sample(40);
    view->OnShowCalculations();
    main->MDIGetActive()->MoveWindow(0, 0, 640, 420, TRUE);
    // Lets the pending window events run, so the new size has taken effect before the picture is
    // taken.
    Deliver();
    const QImage image = view->Widget()->grab().toImage();
    EXPECT_GT(DistinctColours(image), 3) << "background, grid, texts and the lines";
    PictureFolder().Save(image, "time_stat_view.png");
}

TEST_F(TimeStatViewTest, TimingChangesDropThePointsWithoutAQuestion)
{
    Open(0);
    Sample(3);
    {
        // Pressing OK with nothing altered must not count as a change, so the three points stay.
        ScriptedDialogDriver unchanged([](CDialog& live) { live.GetDlgItem(IDOK)->Click(); });
        view->OnTiming();
    }
    EXPECT_EQ(view->m_settings.count, 3);
    {
        ScriptedDialogDriver longer([](CDialog& live) {
            live.SetDlgItemText(IDC_TS_DURATION, "2000");
            live.GetDlgItem(IDOK)->Click();
        });
        view->OnTiming();
    }
    EXPECT_EQ(view->m_settings.count, 0);
    EXPECT_EQ(view->m_settings.capacity, 2000);
    EXPECT_EQ(Chart().Data()->Capacity(), 2000);
    EXPECT_TRUE(boxes.shown.empty());
    // Back at zero, each suspension around the dialog has been matched by a resume.
    EXPECT_EQ(doc->m_suspendCount, 0);
}

TEST_F(TimeStatViewTest, ManualCollectionSwitchesTheXAxisToPointsAndOpensTheAxes)
{
    Open(0);
    view->m_settings.xUnit = kTimeUnitSeconds;
    std::vector<UINT> opened;
    ScriptedDialogDriver driver([&](CDialog& live) {
        // The same driver serves both dialogs in turn. The manual check box exists only in the
        // timing dialog, so its presence tells them apart and gives the order of opening.
        opened.push_back(live.GetDlgItem(IDC_TS_MANUAL) != nullptr ? IDD_TIME_STAT_TIMING : IDD_TIME_STAT_AXES);
        if (live.GetDlgItem(IDC_TS_MANUAL) != nullptr) {
            live.CheckDlgButton(IDC_TS_MANUAL, BST_CHECKED);
        }
        live.GetDlgItem(IDOK)->Click();
    });
    view->OnTiming();
    EXPECT_EQ(opened, (std::vector<UINT>{IDD_TIME_STAT_TIMING, IDD_TIME_STAT_AXES}));
    EXPECT_EQ(view->m_settings.manual, 1u);
    EXPECT_EQ(view->m_settings.xUnit, kTimeUnitPoints);

    // Collecting now asks for one scan after 10 ms; a full graph refuses with a message.
    view->ToggleCollect();
    EXPECT_EQ(doc->collectorPeriods, (std::vector<UINT>{10}));
    // A full graph is imitated by raising the count to the capacity, which spares the test the
    // samples.
    view->m_settings.count = view->m_settings.capacity;
    view->ApplyTiming();
    // The refusal also has to switch collecting off, or the view would go on claiming to collect.
    EXPECT_EQ(view->m_placement.collecting, 0u);
    EXPECT_EQ(boxes.shown.back().text, "To many points to fit in array\nPlease reset data arrays to continue");
}

TEST_F(TimeStatViewTest, ParametersOfASingleAxisDocumentKeepOneCurve)
{
    Open(0);
    // A choice of both axes that does not fit this document; the dialog must bring it back to axis
    // 0, and the curve count must stay at 1.
    view->m_settings.axisChoice = kAxisBoth;
    ScriptedDialogDriver driver([](CDialog& live) {
        CDialogControl* names = live.GetDlgItem(IDC_TSP_PARAMETER);
        names->SetCurSel(names->FindString(-1, "Angular Peak"));
        live.SetDlgItemText(IDC_TSP_PARAMETER, "Angular Peak");
        live.GetDlgItem(IDOK)->Click();
    });
    view->OnParameters();
    EXPECT_EQ(view->m_settings.paramType, 24);
    EXPECT_EQ(view->m_settings.setCount, 1);
    EXPECT_EQ(view->m_settings.axisChoice, 0);
    EXPECT_EQ(view->m_settings.Name(0), "Angular Peak at 0.0° (deg)");
    EXPECT_EQ(main->MDIGetActive()->GetWindowText(), "Time Statistics for Angular Peak - Quorvane Inc.");
}
