/*
 * Tests how a profile view lays out its panels, draws scale, grid, curve and captions, and keeps
 * its settings. A test sets fields of the stub document or of the view's settings, sends a hint
 * where the view has to read them again, and draws one panel into a recording device context. The
 * checks read the recorded lines and texts back, telling grid from curve by pen colour, and
 * compare them with positions worked out from the view's own margins and plot size. The later
 * tests go through the settings record, the update hints, the context menu and a bitmap instead.
 */
#include "views/profile/PrflView.h"

#include "document/FixedRecord.h"
#include "resources/DialogIds.h"
#include "support/RecordImage.h"
#include "support/ScriptedDialogDriver.h"
#include "support/TextOverlaps.h"
#include "ProfileViewFixture.h"
#include "support/TestPicture.h"

#include <cstring>
#include <deque>
#include <gtest/gtest.h>

namespace {

// COLORREF holds red in its low byte, so these equal 0x0000FF and 0xFFFFFF, two of the colours in
// the default settings record. Lines are picked by exact match, so a test that changes the colours
// in the settings has to filter by the new ones.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PrflViewTest : public ::testing::Test, protected ProfileViewFixture<CPrflView> {
protected:
    PrflViewTest() : ProfileViewFixture(IDR_RECTANGULAR) {}

    // Makes a new recording per call; earlier references stay valid, so drawings from before and
    // after a change can be held side by side.
    const RecordingDC& Draw(int panel = 0) { return Record(&CPrflView::DrawPanel, panel); }

    // Through the Zoom Angle dialog, as the user sets the window.
    void Zoom(const char* range, const char* offset, const char* grid)
    {
        // The driver has to stand before the command is sent, because the dialog is modal and
        // SendMessage returns after it has closed.
        ScriptedDialogDriver driver([&](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_ZOOM_RANGE, range);
            dialog.SetDlgItemText(IDC_ZOOM_OFFSET, offset);
            // FindString matches by prefix, and -1 starts the search at the first entry, so the
            // grid text must be the beginning of an entry in the box.
            dialog.GetDlgItem(IDC_ZOOM_GRID)->SetCurSel(dialog.GetDlgItem(IDC_ZOOM_GRID)->FindString(-1, grid));
            dialog.GetDlgItem(IDOK)->Click();
        });
        view->SendMessage(WM_COMMAND, ID_ZOOM_ANGLE);
    }


    int L() const { return view->m_leftMargin; }
    int B() const { return view->m_bottomMargin; }
    int W() const { return view->m_plotWidth; }
    int Hp() const { return view->m_plotHeight; }
    // Turns a share of full scale into a panel row: 1 gives B() and 0 gives Hp(). With B() = 20
    // and Hp() = 380 a share of 0.5 gives 200. The result is truncated; rounding it could miss the
    // drawn line by one row.
    int Y(double fraction) const { return static_cast<int>(std::trunc(B() + (1 - fraction) * (Hp() - B()))); }

    // y of the horizontal grid lines, top to bottom.
    std::vector<int> GridRows(const RecordingDC& dc) const
    {
        std::vector<int> rows;
        for (const auto& line : LinesIn(dc, kRed)) {
            // Vertical grid lines have the same colour, and equal y at both ends is what tells the
            // horizontal ones apart. Duplicate rows are kept, so a line drawn twice would show in
            // a comparison.
            if (line.from.y == line.to.y) {
                rows.push_back(line.from.y);
            }
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The highest point the curve reaches (smallest y).
    static int CurveTop(const RecordingDC& dc)
    {
        // Without a white line this start value comes back, which no expected row equals. Limit
        // lines are white too and begin at B(), so a window that shows one hides the true top of
        // the curve.
        int top = INT32_MAX;
        for (const auto& line : LinesIn(dc, kWhite)) {
            top = std::min({top, static_cast<int>(line.from.y), static_cast<int>(line.to.y)});
        }
        return top;
    }
};

} // namespace

TEST_F(PrflViewTest, LayoutFollowsTheLabelFontAndTheClientArea)
{
    // The font is built again here to get its metrics, so the expected margins follow whatever
    // font the platform supplies. The bottom margin is whole-number arithmetic: a height of 11
    // gives 165 / 10 = 16. The 600 and 400 below are the 610 x 410 client area less the 10 pixels
    // kept free at the left and top.
    TEXTMETRIC metrics{};
    MemoryDC dc;
    CFont label;
    LOGFONT logFont{};
    logFont.lfHeight = 10;
    logFont.lfWeight = FW_BOLD;
    strcpy(logFont.lfFaceName, "Small Fonts");
    label.CreateFontIndirect(&logFont);
    dc.SelectObject(&label);
    dc.GetTextMetrics(&metrics);
    EXPECT_EQ(L(), static_cast<int>(2.5 * metrics.tmMaxCharWidth));
    EXPECT_EQ(B(), metrics.tmHeight * 15 / 10);
    EXPECT_EQ(W(), 600 - L());
    EXPECT_EQ(Hp(), 400 - B());
    EXPECT_EQ(view->PanelRect(0).left, 10);
    EXPECT_EQ(view->PanelRect(0).top, 10);
}

TEST_F(PrflViewTest, PerpendicularPanelsShareTheHeightAndTheOddRow)
{
    doc->scanMode = 2;
    // Resize also sends the hint that makes the view notice the new scanMode. Below the top strip
    // 401 rows remain and 401 / 2 gives 200, so the second panel starts at 210 and runs to 411,
    // odd row included. The first panel reaches one row into it, which makes both 201 high.
    Resize(610, 411);
    const RECT first = view->PanelRect(0);
    const RECT second = view->PanelRect(1);
    EXPECT_EQ(first.top, 10);
    EXPECT_EQ(first.bottom, 10 + 200 + 1);
    EXPECT_EQ(second.top, 210);
    EXPECT_EQ(second.bottom, 411);
}

TEST_F(PrflViewTest, AngleLabelsThinOutWhereTheyWouldRunTogether)
{
    doc->scanMode = 2;
    // The label counts are lower bounds: 19 is one label per 10° from -90° to 90°, 10 is one per
    // 20°, and 4 is one per 60°.
    const struct {
        int width;
        int height;
        std::size_t labels;
    } cases[] = {{1210, 410, 19}, {610, 410, 10}, {280, 240, 4}};
    for (const auto& size : cases) {
        Resize(size.width, size.height);
        for (int panel = 0; panel < 2; ++panel) {
            const RecordingDC& dc = Draw(panel);
            std::vector<std::string> labels;
            for (const auto& text : dc.Only<RecordedText>()) {
                // Centred text marks the angle labels; the labels of the amplitude scale are
                // right-aligned.
                if (text.placement.align == (TA_CENTER | TA_TOP)) {
                    labels.push_back(text.placement.text);
                    EXPECT_EQ(text.placement.origin.y, Hp());
                }
            }
            ASSERT_GE(labels.size(), size.labels) << size.width;
            EXPECT_EQ(labels.front(), "-90°");
            // The number of red lines does not depend on the width. The default window has 180 /
            // 10 + 1 = 19 vertical lines, and they stay even where their labels are left out.
            EXPECT_EQ(LinesIn(dc, kRed).size(), 2u + 19u + 6u) << size.width;
            EXPECT_TRUE(LinesIn(dc, kWhite).size() > 10);
            // Compared with an empty list rather than counted, so that a failure prints the texts
            // that clash.
            EXPECT_EQ(TextClashes(dc, view->PanelRect(panel).right - view->PanelRect(panel).left), std::vector<std::string>{}) << size.width;
            EXPECT_TRUE(HasText(dc, "Amplitude (Relative units)") && HasText(dc, panel == 0 ? "Phi = 0.000°" : "Phi = 90.000°"));
        }
    }
}

TEST_F(PrflViewTest, AmplitudeScalesPerUnits)
{
    // In the intensity rows the calibration turns counts into mW/sr: 255 × 345 / 255 = 345, and
    // times the caption's 10^-2 that is 3.45, which fits under the top label 4.0. In the dB row a
    // label is ten times the power of ten, so 40 stands for 10^4 counts.
    const struct {
        const char* name;
        WORD units;
        BOOL mfd;
        float peak;
        float calibration;
        std::vector<std::string> labels;
        const char* caption;
    } cases[] = {
        {"relative", 0, FALSE, 200, 1, {"0.2", "0.4", "0.6", "0.8", "1.0"}, "Amplitude (Relative units)"},
        {"counts", 1, FALSE, 200, 1, {" 50", "100", "150", "200", "250"}, "Amplitude (cnts)"},
        {"MFD counts", 1, TRUE, 2000, 1, {"10^1", "10^2", "10^3", "10^4"}, "Logarithmic Amplitude (cnts) "},
        {"MFD relative as counts", 0, TRUE, 2000, 1, {"10^1", "10^2", "10^3", "10^4"}, "Logarithmic Amplitude (cnts) "},
        {"dB", 3, TRUE, 2000, 1, {"10", "20", "30", "40"}, "Logarithmic Amplitude (dB) "},
        {"intensity 345", 2, FALSE, 200, 345.0F / 255.0F, {"0.8", "1.6", "2.4", "3.2", "4.0"},
         "Intensity (mW/sr) × 10^-2"},
        {"intensity 0.0345", 2, FALSE, 200, 0.0345F / 255.0F, {"0.2", "0.4", "0.6", "0.8", "1.0"},
         "Intensity (mW/sr) × 10^1"},
        {"log intensity", 2, TRUE, 1000, 0.5F, {"10^0", "10^1", "10^2", "10^3"}, "Logarithmic Intensity (mW/sr)"},
        {"unknown units scale as relative", 7, FALSE, 200, 1, {"0.2", "0.4", "0.6", "0.8", "1.0"}, "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->units = c.units;
        doc->mfd = c.mfd;
        doc->calibration = c.calibration;
        doc->SetGaussian(0, c.peak);
        const RecordingDC& dc = Draw();
        std::vector<std::string> labels;
        std::string caption = "(none)";
        for (const auto& text : dc.Only<RecordedText>()) {
            // The azimuth text is right-aligned as well, so the x position at the plot's left edge
            // is needed to single out the scale labels.
            if (text.placement.align == (TA_RIGHT | TA_TOP) && text.placement.origin.x == L()) {
                // Inserting at the front and reversing afterwards gives the drawing order again,
                // so the expected lists also pin down that the scale is labelled from the bottom
                // up.
                labels.insert(labels.begin(), text.placement.text);
            }
            // The caption stands at the panel's origin. If nothing is drawn there "(none)"
            // remains, which is the expected result for units the view does not know.
            if (text.placement.origin.x == 0 && text.placement.origin.y == 0) {
                caption = text.placement.text;
            }
        }
        std::reverse(labels.begin(), labels.end());
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(PrflViewTest, CountsGridStandsAtFiftyCountSteps)
{
    doc->units = 1;
    // Normalize starts out set although the units are counts: drawing clears it, as the last check
    // shows, and 255 counts are full scale. For k = 5 the row is Y(250 / 255), a little below the
    // top line, which is why B() is listed separately.
    view->m_profileSettings.normalize = 1;
    const RecordingDC& dc = Draw();
    std::vector<int> expected{B()};
    for (int k = 5; k >= 0; --k) {
        expected.push_back(Y(50.0 * k / 255.0));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(GridRows(dc), expected);
    EXPECT_EQ(view->m_profileSettings.normalize, 0u);
}

TEST_F(PrflViewTest, CurveHeightFollowsFullScale)
{
    const int height = Hp() - B();
    // With 255 counts as full scale, a peak of 200 reaches 200 / 255 of the plot height.
    EXPECT_EQ(CurveTop(Draw()), static_cast<int>(std::trunc(Hp() - height * 200.0 / 255.0)));
    // Normalizing makes the profile's own peak full scale, so the same curve now touches the top.
    view->m_profileSettings.normalize = 1;
    EXPECT_EQ(CurveTop(Draw()), B());
    // A factor of 10 lifts 200 counts to 2000, far beyond 255, and the curve has to be cut off at
    // B(). Normalize is taken back because it would bring the curve to B() by itself.
    view->m_profileSettings.linearFactor = 10;
    view->m_profileSettings.normalize = 0;
    const RecordingDC& scaled = Draw();
    EXPECT_EQ(CurveTop(scaled), B());
    EXPECT_TRUE(HasText(scaled, "Amplitude (Relative units) × 10^ 1"));
}

TEST_F(PrflViewTest, PerpendicularPanelsShareTheStrongerPeak)
{
    doc->scanMode = 2;
    // Setting scanMode alone does not change the layout; the hint makes the view divide its height
    // between two panels. Hp() and B() must be read after it.
    Hint(UM_SCAN_MODE_CHANGED);
    view->m_profileSettings.normalize = 1;
    doc->SetGaussian(0, 100);
    doc->SetGaussian(1, 200);
    const int height = Hp() - B();
    // Both panels scale to the larger peak, 200, so the weaker curve stops at half height. Scaled
    // to its own peak it would reach B() too.
    EXPECT_EQ(CurveTop(Draw(0)), static_cast<int>(std::trunc(Hp() - height * 100.0 / 200.0)));
    EXPECT_EQ(CurveTop(Draw(1)), B());
}

TEST_F(PrflViewTest, LogScaleLiftsThePenOnlyAtZeros)
{
    doc->mfd = TRUE;
    doc->units = 1;
    doc->SetGaussian(0, 2000);
    // Points 100 to 104 are the angles 10° to 14°, well inside the visible curve: 2000 × exp(-a² /
    // 200) is about 1.5 counts at 38° and drops below one at 39°. Zero has no logarithm, so no
    // line can lead to these points.
    for (int j = 100; j < 105; ++j) {
        doc->profile[0][j] = 0;
    }
    const RecordingDC& dc = Draw();
    int moves = 0;
    POINT last{-1, -1};
    for (const auto& line : LinesIn(dc, kWhite)) {
        // A line that does not begin where the previous one ended follows a pen move. The start
        // value (-1, -1) makes the first line count as a move, so two moves stand for one break in
        // the curve.
        if (line.from.x != last.x || line.from.y != last.y) {
            ++moves;
        }
        last = line.to;
    }
    // Curve values fall below one count far out, so the curve has a middle run broken at the zeros.
    EXPECT_GE(moves, 2);
    for (const auto& line : LinesIn(dc, kWhite)) {
        EXPECT_FALSE(line.from.x > view->m_leftMargin + 1 && line.from.x == line.to.x && line.from.y == B() &&
                     line.to.y == Hp())
            << "no limit line in the default window";
    }
}

TEST_F(PrflViewTest, ZoomWindowDrawsOnlyGridLinesInsideIt)
{
    // The window runs from offset - range / 2 to offset + range / 2, so 30 and 30 give 15° to 45°.
    // Grid lines stand at multiples of the grid step, not at steps from the window's edge, hence
    // 20°, 30° and 40°. An edge that is itself a multiple, such as -10° in the first row, gets a
    // line.
    const struct {
        const char* range;
        const char* offset;
        const char* grid;
        std::vector<std::string> labels;
    } cases[] = {
        {"60", "20", "10", {"-10°", "0°", "10°", "20°", "30°", "40°", "50°"}},
        {"30", "30", "10", {"20°", "30°", "40°"}},
        {"40", "30", "10", {"10°", "20°", "30°", "40°", "50°"}},
        {"20", "-80", "5", {"-90°", "-85°", "-80°", "-75°", "-70°"}},
    };
    for (const auto& c : cases) {
        Zoom(c.range, c.offset, c.grid);
        const RecordingDC& dc = Draw();
        std::vector<std::string> labels;
        for (const auto& text : dc.Only<RecordedText>()) {
            if (text.placement.align == (TA_CENTER | TA_TOP)) {
                labels.push_back(text.placement.text);
                EXPECT_GE(text.placement.origin.x, L());
                EXPECT_LE(text.placement.origin.x, W());
            }
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(PrflViewTest, LimitLinesMarkTheScanEndsInsideTheWindow)
{
    Zoom("180", "60", "10");
    // The window starts at 60 - 90 = -30° and ends at 150°, so the scan end at 90° lies 120 / 180,
    // two thirds, across the plot. The other scan end, -90°, is outside.
    const int x90 = static_cast<int>(std::trunc((90.0 - (60 - 90)) * (W() - L()) / 180.0 + L()));
    const auto limitAt = [&](const RecordingDC& dc) {
        const auto lines = LinesIn(dc, kWhite);
        return std::any_of(lines.begin(), lines.end(), [&](const RecordedLine& line) {
            return line.from.x == x90 && line.to.x == x90 && line.from.y == B() && line.to.y == Hp();
        });
    };
    EXPECT_TRUE(limitAt(Draw()));
    // No hint is needed here, as the view asks for this mode while it draws.
    doc->crossSection = TRUE;
    const RecordingDC& crossSection = Draw();
    EXPECT_FALSE(limitAt(crossSection));
    EXPECT_TRUE(HasText(crossSection, "Phi ´ = 0.000°"));
}

TEST_F(PrflViewTest, AzimuthStandsRightAlignedAtTheTop)
{
    // Panel 1 can be drawn although the document is in scan mode 1; it shows the azimuth of axis
    // 1, which the stub sets to 90°.
    const RecordingDC& dc = Draw(1);
    const auto texts = dc.Only<RecordedText>();
    const auto azimuth = std::find_if(texts.begin(), texts.end(),
                                      [](const RecordedText& text) { return text.placement.text == "Phi = 90.000°"; });
    ASSERT_NE(azimuth, texts.end());
    // For right-aligned text the origin is its right end, so the text grows to the left from this
    // x.
    EXPECT_EQ(azimuth->placement.origin.x, kClientWidth - L());
    EXPECT_EQ(azimuth->placement.origin.y, 0);
    EXPECT_EQ(azimuth->placement.align, TA_RIGHT | TA_TOP);
}

TEST_F(PrflViewTest, WithoutAProfileOnlyFrameAndGridsAppear)
{
    // An empty vector makes GetProfile answer null and the point count 0, while the stored peak
    // stays at 200. The view therefore has to go by the profile and not by the peak.
    doc->profile[0].clear();
    const RecordingDC& dc = Draw();
    EXPECT_TRUE(LinesIn(dc, kWhite).empty());
    for (const auto& text : TextsOf(dc)) {
        EXPECT_EQ(text.find("Phi"), std::string::npos);
        EXPECT_EQ(text.find("Amplitude"), std::string::npos);
    }
}

TEST_F(PrflViewTest, HostileSettingsAndDocumentValuesDrawWithoutHangingOrCrashing)
{
    // These values upset drawing arithmetic in different ways: a zero or NaN range as a divisor, a
    // grid step of 0 that would not advance a loop, a step of 0xFFFFFFFF that turns into -1 as a
    // signed int, and a peak of one count, whose logarithm is 0 and leaves a log scale without
    // height.
    const struct {
        const char* name;
        float range;
        float offset;
        std::uint32_t grid;
        WORD units;
        BOOL mfd;
        float calibration;
        float peak;
        std::uint16_t factor;
    } cases[] = {
        {"grid 0", 180, 0, 0, 0, FALSE, 1, 200, 1},
        {"range 0", 0, 0, 10, 0, FALSE, 1, 200, 1},
        {"range nan", NAN, 0, 10, 0, FALSE, 1, 200, 1},
        {"offset huge", 180, 3.0e38F, 10, 0, FALSE, 1, 200, 1},
        {"grid huge", 180, 0, 0xFFFFFFFFu, 0, FALSE, 1, 200, 1},
        {"intensity uncalibrated", 180, 0, 10, 2, FALSE, 0, 200, 1},
        {"log intensity nan calibration", 180, 0, 10, 2, TRUE, NAN, 200, 1},
        {"log of one count", 180, 0, 10, 1, TRUE, 1, 1, 1},
        {"factor 0", 180, 0, 10, 0, FALSE, 1, 200, 0},
        {"units beyond the table", 180, 0, 10, 65535, TRUE, 1, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProfileSettings settings;
        settings.zoomRange = c.range;
        settings.zoomOffset = c.offset;
        settings.zoomGrid = c.grid;
        settings.linearFactor = c.factor;
        doc->units = c.units;
        doc->mfd = c.mfd;
        doc->calibration = c.calibration;
        doc->SetGaussian(0, c.peak);
        Load(settings);
        const RecordingDC& dc = Draw();
        // Getting this far is part of the test, since an endless loop or a crash would end it
        // earlier; beyond that, some line must still be drawn.
        EXPECT_FALSE(dc.Only<RecordedLine>().empty());
    }
}

TEST_F(PrflViewTest, SettingsRecordIsFiftyTwoBytesInItsLayout)
{
    // The widths add up to 52: 4 + 12 + 4 + 12 up to the grid step, 16 for four colours, 2 for the
    // single bytes and 2 for the last value. Spelling the record out means that a changed order,
    // width or default fails here and not when an older file is loaded.
    const std::string expected = RecordImage::Payload()
                                     .Add<std::uint16_t>(5)
                                     .Add<std::uint16_t>(0)
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint16_t>(1024)
                                     .Add<std::uint16_t>(0)
                                     .Add<std::uint32_t>(0x43340000) // 180.0f
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint32_t>(10)
                                     .Add<std::uint32_t>(0x00FF00)
                                     .Add<std::uint32_t>(0x0000FF)
                                     .Add<std::uint32_t>(0xFFFFFF)
                                     .Add<std::uint32_t>(0x000000)
                                     .Add<std::uint8_t>(0)
                                     .Add<std::uint8_t>(0)
                                     .Add<std::uint16_t>(1)
                                     .Bytes();
    const CProfileSettings defaults;
    unsigned char bytes[CProfileSettings::kSize];
    defaults.Encode(bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes), expected);
}

TEST_F(PrflViewTest, SettingsRoundTripThroughTheViewsRecords)
{
    view->m_profileSettings.zoomRange = 40;
    view->m_profileSettings.zoomOffset = 30;
    view->m_profileSettings.dataColor = RGB(1, 2, 3);
    view->m_profileSettings.linearFactor = 100;
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    // With the defaults back in place, the values checked below can have come from the record
    // alone.
    view->m_profileSettings = CProfileSettings{};
    RecordImage::Reader reader(writer.Bytes());
    // SaveViewState writes six bytes ahead of what LoadViewState expects, so they are read off
    // first. The fixture's Load starts directly with the placement and skips nothing.
    reader.archive.ReadExactly(std::vector<unsigned char>(6).data(), 6);
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_profileSettings.zoomRange, 40.0F);
    EXPECT_EQ(view->m_profileSettings.dataColor, RGB(1, 2, 3));
    EXPECT_EQ(view->m_profileSettings.linearFactor, 100);
    // The window follows from the loaded values: 30 - 40 / 2 = 10 and 30 + 40 / 2 = 50.
    EXPECT_FLOAT_EQ(view->AngleStart(), 10.0F);
    EXPECT_FLOAT_EQ(view->AngleEnd(), 50.0F);
}

TEST_F(PrflViewTest, DamagedSettingsRecordIsRefusedAndChangesNothing)
{
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    std::vector<char> bytes = writer.Bytes();
    bytes.back() ^= 0x01;
    // This differs from the 10 that was saved, so a load that copied the grid step before refusing
    // the record would be noticed.
    view->m_profileSettings.zoomGrid = 5;
    RecordImage::Reader reader(bytes);
    reader.archive.ReadExactly(std::vector<unsigned char>(6).data(), 6);
    EXPECT_FALSE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_profileSettings.zoomGrid, 5u);
    // Twenty bytes short, the data ends before the settings record is complete.
    RecordImage::Reader truncated(std::vector<char>(bytes.begin(), bytes.end() - 20));
    truncated.archive.ReadExactly(std::vector<unsigned char>(6).data(), 6);
    EXPECT_FALSE(view->LoadViewState(&truncated.ar));
}

TEST_F(PrflViewTest, HintsRedrawPerCodeAndWParam)
{
    // Whether a hint is taken depends on more than its code: UM_NEW_SCAN counts while the view is
    // collecting, the two data codes with wParam 1 but not 0, and UM_UNITS_CHANGED with 4 but not
    // 0.
    const struct {
        UINT code;
        WORD wParam;
        BOOL collecting;
        bool handled;
    } cases[] = {
        {UM_NEW_SCAN, 0, FALSE, false},        {UM_NEW_SCAN, 0, TRUE, true},
        {UM_DATA_UPDATED, 0, FALSE, false},    {UM_DATA_UPDATED, 1, FALSE, true},
        {UM_DATA_REPLACED, 0, FALSE, false},   {UM_DATA_REPLACED, 1, FALSE, true},
        {UM_SCAN_MODE_CHANGED, 0, FALSE, true}, {UM_UNITS_CHANGED, 0, FALSE, false},
        {UM_UNITS_CHANGED, 4, FALSE, true},    {UM_PARAMETERS_CHANGED, 0, FALSE, true},
        {UM_3D_DATA_CHANGED, 1, FALSE, false}, {0, 0, FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << c.wParam);
        view->m_placement.collecting = c.collecting;
        // pointCount is the probe. A handled hint fills it with the nominal count of axis 1, here
        // 77, and an ignored one leaves the 0. Resetting it for each row keeps one row's result
        // from passing for the next.
        view->m_profileSettings.pointCount = 0;
        doc->nominal[1] = 77;
        Hint(c.code, c.wParam);
        EXPECT_EQ(view->m_profileSettings.pointCount, c.handled ? 77 : 0);
    }
    view->m_placement.collecting = FALSE;
}

TEST_F(PrflViewTest, IntensityUnitsHintClearsNormalize)
{
    view->m_profileSettings.normalize = 1;
    Hint(UM_UNITS_CHANGED, 4);
    EXPECT_EQ(view->m_profileSettings.normalize, 1u);
    // The same hint is sent twice, so it is the document's change from relative to intensity units
    // that drops the flag.
    doc->units = 2;
    Hint(UM_UNITS_CHANGED, 4);
    EXPECT_EQ(view->m_profileSettings.normalize, 0u);
}

TEST_F(PrflViewTest, DisabledContextMenuCommandDoesNotRun)
{
    doc->units = 1;
    {
        // ChoosingPopup returns the item even if it is disabled, which a user could not do, so the
        // view itself has to refuse the command. As shownEnabled starts out true, finding it false
        // also proves that the menu opened and held the item. The block ends this popup before the
        // next one is set up.
        ChoosingPopup popup(ID_NORMALIZE);
        view->SendMessage(WM_RBUTTONUP, 0, MAKELONG(20, 20));
        Deliver();
        EXPECT_FALSE(popup.shownEnabled);
    }
    EXPECT_EQ(view->m_profileSettings.normalize, 0u);
    doc->units = 0;
    ChoosingPopup popup(ID_NORMALIZE);
    view->SendMessage(WM_RBUTTONUP, 0, MAKELONG(20, 20));
    Deliver();
    EXPECT_TRUE(popup.shownEnabled);
    EXPECT_EQ(view->m_profileSettings.normalize, 1u);
}

TEST_F(PrflViewTest, WindowShowsBlackStripsAndThePanelWithARedGrid)
{
    MemoryDC window;
    CBitmap surface;
    ASSERT_TRUE(window.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(surface.CreateCompatibleBitmap(&window, kClientWidth, kClientHeight));
    window.SelectObject(&surface);
    // The bitmap starts out white, so black found below was painted by OnDraw.
    window.PatBlt(0, 0, kClientWidth, kClientHeight, WHITENESS);
    view->OnDraw(&window);
    const QImage picture = surface.ToImage();
    PictureFolder().Save(picture, "tav-rect-view.png");
    EXPECT_EQ(picture.pixelColor(3, 200), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(300, 4), QColor(Qt::black));
    // Panel coordinates start at (10, 10) in the window, hence the added 10. Twenty rows below the
    // top line and, further down, five columns beside the left one keep each point on one grid
    // line and off the corner where two meet.
    EXPECT_EQ(picture.pixelColor(10 + L(), 10 + B() + 20), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(10 + W(), 10 + B() + 20), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(10 + L() + 5, 10 + B()), QColor(Qt::red));
}
