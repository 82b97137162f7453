/*
 * Checks the polar view by recording its drawing calls and searching the recorded lines, arcs and
 * texts, so that no pixels need comparing. The helpers pick out rings, ring labels and single
 * texts by position, alignment and wording, and expected places are derived from the view's own
 * HalfGeometry. Settings reach the view through Load, through stored records or directly through
 * m_polarSettings, while scan data, units and calibration come from the fake document. A test
 * changes one of these, draws a half and looks at what was recorded.
 */
#include "views/profile/PolarView.h"

#include "ProfileViewFixture.h"
#include "document/AngleConstants.h"
#include "document/FixedRecord.h"
#include "resources/DialogIds.h"
#include "support/RecordImage.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedDialogDriver.h"
#include "support/TextOverlaps.h"

#include <cmath>
#include <deque>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The default line colours serve as filters: spokes are found by green, the curve and the limit
// lines by white. Other defaults would leave those searches empty.
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PolarViewTest : public ::testing::Test, protected ProfileViewFixture<CPolarView> {
protected:
    PolarViewTest() : ProfileViewFixture(IDR_POLAR) {}

    const RecordingDC& Draw(int half = 0) { return Record(&CPolarView::DrawHalf, half); }

    // Starts from default settings, so anything a test changed in the settings before is replaced
    // as well.
    void Zoom(float range, float offset, std::uint32_t grid = 10)
    {
        CPolarSettings settings;
        settings.zoomRange = range;
        settings.zoomOffset = offset;
        settings.zoomGrid = grid;
        Load(settings);
    }

    // Ring radii (half the width of each arc's box; a ring of radius 0 draws nothing) and their labels on the right.
    static std::vector<int> RingRadii(const RecordingDC& dc)
    {
        std::vector<int> radii;
        for (const auto& arc : dc.Only<RecordedArc>()) {
            radii.push_back((arc.box.right - arc.box.left) / 2);
        }
        return radii;
    }

    std::vector<std::string> RightRingLabels(const RecordingDC& dc) const
    {
        const auto geometry = view->HalfGeometry();
        std::vector<std::string> labels;
        for (const auto& text : dc.Only<RecordedText>()) {
            // Ring labels hang centred one pixel below the baseline; the left half of the baseline
            // and the centre itself are left out.
            if (text.placement.align == (TA_CENTER | TA_TOP) && text.placement.origin.y == geometry.cy + 1 &&
                text.placement.origin.x > geometry.cx) {
                labels.push_back(text.placement.text);
            }
        }
        return labels;
    }

    // Returns a copy of the first match. An empty result must be ruled out before it is
    // dereferenced, which is why the callers assert first where a label may be absent.
    static std::optional<RecordedText> FindText(const RecordingDC& dc, const std::string& wanted)
    {
        for (const auto& text : dc.Only<RecordedText>()) {
            if (text.placement.text == wanted) {
                return text;
            }
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(PolarViewTest, TitlesAndLabelsStandClearAtEverySize)
{
    // Mode 2 shows two half planes, at Phi 0° and 90°, so both panels are drawn and checked.
    doc->scanMode = 2;
    const struct {
        int width;
        int height;
    } sizes[] = {{1210, 810}, {610, 410}, {280, 240}};
    for (const auto& size : sizes) {
        Resize(size.width, size.height);
        for (int half = 0; half < 2; ++half) {
            const RecordingDC& dc = Draw(half);
            const LONG width = view->PanelRect(half).right - view->PanelRect(half).left;
            // Comparing with an empty list, and not just testing for emptiness, prints the
            // clashing texts when the check fails.
            EXPECT_EQ(TextClashes(dc, width), std::vector<std::string>{}) << size.width << " half " << half;
            EXPECT_TRUE(HasText(dc, "Amplitude (Relative units)")) << size.width;
            EXPECT_TRUE(HasText(dc, half == 0 ? "Phi = 0.000°" : "Phi = 90.000°")) << size.width;
            EXPECT_TRUE(HasText(dc, "1.0")) << size.width;
            EXPECT_TRUE(HasText(dc, "0°")) << size.width << ": the upright spoke's label gave way to a title";
            // Relative units have rings at 0.2, 0.4, 0.6, 0.8 and 1.0, and none may be dropped
            // even at the smallest size.
            EXPECT_EQ(RingRadii(dc).size(), 5u);
        }
    }
}

TEST_F(PolarViewTest, SemicircleGeometryFollowsTheHalves)
{
    const auto single = view->HalfGeometry();
    const int hm = view->m_horizontalMargin;
    const int vm = view->m_verticalMargin;
    EXPECT_EQ(view->m_plotWidth, 600 - hm);
    EXPECT_EQ(view->m_plotHeight, 400 - vm);
    // A semicircle is twice as wide as it is high, so the diameter is the smaller of the free
    // width and twice the free height, with margins taken off on both sides.
    EXPECT_EQ(single.diameter, std::min(600 - 2 * hm, 2 * (400 - 2 * vm)));
    EXPECT_EQ(single.cx, hm + single.radius);
    EXPECT_EQ(single.cy, vm + single.radius);
    doc->scanMode = 2;
    Hint(UM_SCAN_MODE_CHANGED);
    const auto perpendicular = view->HalfGeometry();
    // Two halves share the 400 pixels of height, 200 for each, and height is then what limits the
    // diameter.
    EXPECT_EQ(perpendicular.diameter, 2 * (200 - 2 * vm));
    EXPECT_EQ(view->PanelRect(1).top, 210);
}

TEST_F(PolarViewTest, SpokesEveryTenDegreesWithSideAlignedLabels)
{
    const RecordingDC& dc = Draw();
    const auto geometry = view->HalfGeometry();
    const auto up = FindText(dc, "0°");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->placement.align, TA_CENTER | TA_BOTTOM);
    EXPECT_EQ(up->placement.origin.x, geometry.cx);
    EXPECT_EQ(up->placement.origin.y, geometry.cy - geometry.radius);
    ASSERT_TRUE(FindText(dc, "-30°"));
    // Labels left of the upright are right-aligned and those on the right left-aligned, so the
    // text grows away from the semicircle.
    EXPECT_EQ(FindText(dc, "-30°")->placement.align, TA_RIGHT | TA_BOTTOM);
    ASSERT_TRUE(FindText(dc, "90°"));
    EXPECT_EQ(FindText(dc, "90°")->placement.align, TA_LEFT | TA_BOTTOM);
    int spokes = 0;
    for (const auto& line : LinesIn(dc, kGreen)) {
        // The baseline also starts at the centre, but with a wider pen; asking for width 0 keeps
        // it out of the count.
        spokes += line.from.x == geometry.cx && line.from.y == geometry.cy && line.pen.width == 0 ? 1 : 0;
    }
    // From -90° to 90° in steps of 10° there are 19 spokes, both ends included.
    EXPECT_EQ(spokes, 19);
}

TEST_F(PolarViewTest, ZoomMapsTheWindowOntoTheSemicircle)
{
    // A range of 60 about 30 covers 0° to 60°, spread over the half turn by a factor of 3: 30°
    // stands upright and 0° lands at (0 - 30) · 3 = -90°, on the baseline.
    Zoom(60, 30);
    const auto geometry = view->HalfGeometry();
    const RecordingDC& up = Draw();
    ASSERT_TRUE(FindText(up, "30°"));
    EXPECT_EQ(FindText(up, "30°")->placement.origin.x, geometry.cx);
    // cos(pi/2) is not quite 0, so truncation may leave the end one row above the baseline.
    EXPECT_NEAR(FindText(up, "0°")->placement.origin.y, geometry.cy, 1);

    // Here the window is -20° to 20°, so ±20° · 4.5 = ±90° fall on the baseline. The ±90° of the
    // data lie outside the window and need no limit line.
    Zoom(40, 0);
    const RecordingDC& narrow = Draw();
    EXPECT_NEAR(FindText(narrow, "20°")->placement.origin.y, geometry.cy, 1);
    EXPECT_NEAR(FindText(narrow, "-20°")->placement.origin.y, geometry.cy, 1);
    for (const auto& line : LinesIn(narrow, kWhite)) {
        EXPECT_FALSE(line.from.x == geometry.cx && line.from.y == geometry.cy) << "no limit lines";
    }

    // The window runs from -30° to 150° at a factor of 1, so the data end inside it: the 90° limit
    // is drawn at 90 - 60 = 30° from the upright, which is the kPi / 6 below.
    Zoom(180, 60);
    const RecordingDC& shifted = Draw();
    const double phi = kPi / 6;
    // The end point is truncated, not rounded, because it is compared for exact equality with the
    // recorded line.
    const POINT limit{static_cast<LONG>(std::trunc(geometry.cx + geometry.radius * std::sin(phi))),
                      static_cast<LONG>(std::trunc(geometry.cy - geometry.radius * std::cos(phi)))};
    const auto lines = LinesIn(shifted, kWhite);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const RecordedLine& line) {
        return line.from.x == geometry.cx && line.from.y == geometry.cy && line.to.x == limit.x && line.to.y == limit.y;
    }));
}

TEST_F(PolarViewTest, RingsPerUnits)
{
    const int r = view->HalfGeometry().radius;
    // Radii are listed in drawing order: relative and intensity rings run from the rim inwards,
    // the others outwards. The products are truncated to whole pixels, so r * 8 / 10 must not be
    // rearranged into r * (8 / 10), which is 0.
    const struct {
        const char* name;
        WORD units;
        BOOL mfd;
        float peak;
        float calibration;
        std::vector<int> radii;
        std::vector<std::string> labels;
    } cases[] = {
        {"relative", 0, FALSE, 200, 1, {r, r * 8 / 10, r * 6 / 10, r * 4 / 10, r * 2 / 10}, {"1.0", "0.8", "0.6", "0.4", "0.2"}},
        {"counts",
         1,
         FALSE,
         200,
         1,
         {int(50 * r / 255.0), int(100 * r / 255.0), int(150 * r / 255.0), int(200 * r / 255.0), int(250 * r / 255.0), r},
         {" 50", "100", "150", "200", "250"}},
        {"log counts", 1, TRUE, 3000, 1, {r / 4, r / 2, 3 * r / 4, r}, {"10^1", "10^2", "10^3", "10^4"}},
        {"dB", 3, TRUE, 3000, 1, {r / 4, r / 2, 3 * r / 4, r}, {"10", "20", "30", "40"}},
        {"intensity 37", 2, FALSE, 200, 37.0F / 255.0F, {r, r * 4 / 5, r * 3 / 5, r * 2 / 5, r / 5},
         {"4.0", "3.2", "2.4", "1.6", "0.8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->units = c.units;
        doc->mfd = c.mfd;
        doc->calibration = c.calibration;
        doc->SetGaussian(0, c.peak);
        const RecordingDC& dc = Draw();
        EXPECT_EQ(RingRadii(dc), c.radii);
        auto labels = RightRingLabels(dc);
        // The label of the scale's origin is left out, since a ring of radius 0 has no arc to
        // match it.
        labels.erase(std::remove(labels.begin(), labels.end(), "10^0"), labels.end());
        labels.erase(std::remove(labels.begin(), labels.end(), "0"), labels.end());
        EXPECT_EQ(labels, c.labels);
    }
    // The document still holds the last case, intensity, whose power of ten goes into the title
    // and not into the ring labels.
    EXPECT_TRUE(FindText(Draw(), "Intensity (mW/sr) × 10^-1"));
}

TEST_F(PolarViewTest, LinearFactorPutsStrongValuesOnTheRim)
{
    CPolarSettings settings;
    // Ten times the amplitude takes strong values far beyond full scale; they must be held at the
    // rim, with 1.5 pixels allowed for truncated coordinates.
    settings.linearFactor = 10;
    Load(settings);
    const RecordingDC& dc = Draw();
    const auto geometry = view->HalfGeometry();
    for (const auto& line : LinesIn(dc, kWhite)) {
        const double dx = line.to.x - geometry.cx;
        const double dy = line.to.y - geometry.cy;
        EXPECT_LE(std::hypot(dx, dy), geometry.radius + 1.5);
    }
    // The blank before the 1 keeps the place of a sign, as in 10^-1.
    EXPECT_TRUE(FindText(dc, "Amplitude (Relative units) × 10^ 1"));
}

TEST_F(PolarViewTest, LogScaleBreaksTheCurveOnlyAtZeros)
{
    doc->mfd = TRUE;
    doc->units = 1;
    doc->SetGaussian(0, 3000);
    const auto strokes = [&]() {
        int moves = 0;
        POINT last{-1, -1};
        for (const auto& line : LinesIn(Draw(), kWhite)) {
            // A line that does not begin where the previous one ended starts a new stroke; the
            // impossible first point makes the first line count too.
            moves += line.from.x != last.x || line.from.y != last.y ? 1 : 0;
            last = line.to;
        }
        return moves;
    };
    // The undisturbed count is measured and not assumed, so other white lines do not upset the
    // comparison.
    const int whole = strokes();
    // Zero has no logarithm, so the curve has to be interrupted there. Three neighbouring zeros
    // make one gap, which adds one stroke and not three.
    for (int j = 95; j < 98; ++j) {
        doc->profile[0][j] = 0;
    }
    EXPECT_EQ(strokes(), whole + 1);
}

TEST_F(PolarViewTest, TextPenIsTwoPixelsUntilTheColorsAreChosen)
{
    const auto baselineWidth = [&]() {
        const auto geometry = view->HalfGeometry();
        for (const auto& line : Draw().Only<RecordedLine>()) {
            // Looks for the horizontal line from the centre to the right; -1 tells a missing
            // baseline from one with pen width 0.
            if (line.from.x == geometry.cx && line.from.y == geometry.cy && line.to.y == geometry.cy && line.to.x > geometry.cx) {
                return line.pen.width;
            }
        }
        return -1;
    };
    EXPECT_EQ(baselineWidth(), 2);
    ScriptedColorDialog colors;
    // One answer for each button, used in the order of the clicks below: background, text, grid,
    // data.
    colors.answers = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)};
    ScriptedDialogDriver driver([](CDialog& dialog) {
        for (UINT id : {IDC_COLOR_BACKGROUND, IDC_COLOR_TEXT, IDC_COLOR_GRID, IDC_COLOR_DATA}) {
            dialog.GetDlgItem(static_cast<int>(id))->Click();
        }
        dialog.GetDlgItem(IDOK)->Click();
    });
    view->SendMessage(WM_COMMAND, ID_COLORS);
    EXPECT_EQ(view->m_polarSettings.backgroundColor, RGB(1, 1, 1));
    EXPECT_EQ(view->m_polarSettings.dataColor, RGB(4, 4, 4));
    EXPECT_EQ(baselineWidth(), 0);
}

TEST_F(PolarViewTest, TwentyByteRecordUpdatesOnlyTheLeadingFields)
{
    view->m_polarSettings.zoomGrid = 5;
    view->m_polarSettings.textColor = RGB(9, 9, 9);
    // The fields add up to 2 + 2 + 4 + 2 + 2 + 4 + 4 = 20 bytes and end with the zoom offset; grid
    // step and colours, set to unusual values above, lie behind that and must survive.
    const std::string payload = RecordImage::Payload()
                                    .Add<std::uint16_t>(2)
                                    .Add<std::uint16_t>(1)
                                    .Add<std::uint32_t>(1)
                                    .Add<std::uint16_t>(7)
                                    .Add<std::uint16_t>(0)
                                    .Add<std::uint32_t>(0x42700000) // 60.0f
                                    .Add<std::uint32_t>(0x41f00000) // 30.0f
                                    .Bytes();
    RecordImage::Writer writer;
    CViewPlacement().Write(&writer.ar);
    // LoadViewState reads the window placement first and the settings record after it, so the two
    // are joined in that order.
    auto bytes = RecordImage::Join({writer.Bytes(), RecordImage::DataRecord(payload)});
    RecordImage::Reader reader(bytes);
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_polarSettings.updateRate, 2);
    EXPECT_EQ(view->m_polarSettings.rateUnit, 1);
    EXPECT_EQ(view->m_polarSettings.normalize, 1u);
    EXPECT_EQ(view->m_polarSettings.zoomRange, 60.0F);
    EXPECT_EQ(view->m_polarSettings.zoomOffset, 30.0F);
    EXPECT_EQ(view->m_polarSettings.zoomGrid, 5u);
    EXPECT_EQ(view->m_polarSettings.textColor, RGB(9, 9, 9));
    // The window starts half its range before the offset: 30 - 60 / 2 = 0.
    EXPECT_FLOAT_EQ(view->AngleStart(), 0.0F);
}

TEST_F(PolarViewTest, SettingsRecordIsFortyFourBytesAndRoundTrips)
{
    // Field widths matter as much as values: 24 bytes up to the grid step, 16 for four colours and
    // 4 for the last three fields make 44. 0x43340000 is 180.0f.
    const std::string expected = RecordImage::Payload()
                                     .Add<std::uint16_t>(5)
                                     .Add<std::uint16_t>(0)
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint16_t>(1024)
                                     .Add<std::uint16_t>(0)
                                     .Add<std::uint32_t>(0x43340000)
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint32_t>(10)
                                     .Add<std::uint32_t>(0x00FF00)
                                     .Add<std::uint32_t>(0x00FF00)
                                     .Add<std::uint32_t>(0xFFFFFF)
                                     .Add<std::uint32_t>(0)
                                     .Add<std::uint8_t>(0)
                                     .Add<std::uint8_t>(0)
                                     .Add<std::uint16_t>(1)
                                     .Bytes();
    unsigned char bytes[CPolarSettings::kSize];
    CPolarSettings().Encode(bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes), expected);

    view->m_polarSettings.zoomGrid = 2;
    RecordImage::Writer writer;
    ASSERT_TRUE(view->SaveViewState(&writer.ar));
    // Moved away from the saved 2, so that finding 2 again proves it was loaded.
    view->m_polarSettings.zoomGrid = 10;
    RecordImage::Reader reader(writer.Bytes());
    // Skips the six leading bytes that SaveViewState writes and LoadViewState expects to be
    // consumed already.
    reader.archive.ReadExactly(std::vector<unsigned char>(6).data(), 6);
    ASSERT_TRUE(view->LoadViewState(&reader.ar));
    EXPECT_EQ(view->m_polarSettings.zoomGrid, 2u);
}

TEST_F(PolarViewTest, PostedNewScanSkipsTheCollectingTestAndPostedReplacementIsNotHandled)
{
    // The count starts at 0, unlike the document's 33, so it shows whether a message took the
    // number over: the replacement must not, the new scan must.
    view->m_polarSettings.pointCount = 0;
    doc->nominal[0] = 33;
    view->PostMessage(UM_DATA_REPLACED, 1);
    Deliver();
    EXPECT_EQ(view->m_polarSettings.pointCount, 0);
    view->PostMessage(UM_NEW_SCAN);
    Deliver();
    EXPECT_EQ(view->m_polarSettings.pointCount, 33);
}

TEST_F(PolarViewTest, HostileValuesDrawWithoutHangingOrCrashing)
{
    const struct {
        float range;
        float offset;
        std::uint32_t grid;
        WORD units;
        BOOL mfd;
        float calibration;
        float peak;
    } cases[] = {
        {180, 0, 0, 0, FALSE, 1, 200},   {0, 0, 10, 0, FALSE, 1, 200},    {-5, 0, 10, 0, FALSE, 1, 200},
        {NAN, NAN, 10, 0, FALSE, 1, 200}, {180, 0, 10, 1, TRUE, 1, 1},     {180, 0, 10, 2, TRUE, 0, 200},
        {180, 0, 10, 2, FALSE, INFINITY, 200}, {180, 0, 10, 9, FALSE, 1, 200},
    };
    for (const auto& c : cases) {
        doc->units = c.units;
        doc->mfd = c.mfd;
        doc->calibration = c.calibration;
        doc->SetGaussian(0, c.peak);
        Zoom(c.range, c.offset, c.grid);
        // The drawing need not be meaningful here; it has to finish and contain at least one line.
        EXPECT_FALSE(Draw().Only<RecordedLine>().empty());
    }
}
