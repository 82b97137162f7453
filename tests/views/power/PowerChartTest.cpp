/*
 * Draws the power chart into a recording device context and checks the recorded lines and texts,
 * along with the numbers the drawing hands back. The fixture holds a document with made-up curves,
 * the settings, the layout and the results, and a test changes these before calling Draw. Powers
 * are shown scaled by reference power over total power, so a curve that ends at the total power
 * ends at the reference power on the chart. Drawing also writes to the settings and results, and
 * these carry over from one Draw to the next within a test.
 */
#include "FakePowerDoc.h"
#include "mfc/RecordingDC.h"
#include "support/TextOverlaps.h"
#include "views/power/PowerChart.h"
#include "views/power/PowerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kWhite = 0xFFFFFF;

LOGFONT MakeLogFont(const char* face, LONG height)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_BOLD;
    // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so a longer name is cut
    // and still ends in a null.
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return logFont;
}

// The view's tools in their default colours, on the 600 x 400 chart of a 610 x 410 client area
// with a label font 10 pixels high and 9 wide: L 45, T 15, right 420, bottom 385, rows of 32.
class PowerChartTest : public ::testing::Test {
protected:
    PowerChartTest()
    {
        const LOGFONT label = MakeLogFont("Small Fonts", 10);
        const LOGFONT caption = MakeLogFont("Arial", 15);
        labelFont.CreateFontIndirect(&label);
        captionFont.CreateFontIndirect(&caption);
        gridPen.CreatePen(PS_SOLID, 0, kGreen);
        dataPen.CreatePen(PS_SOLID, 0, kWhite);
        background.CreateSolidBrush(0);
        // The metrics are filled in by hand, so the pixel positions expected in the tests do not
        // depend on how a font is measured on the machine.
        TEXTMETRIC metrics{};
        metrics.tmHeight = 10;
        metrics.tmMaxCharWidth = 9;
        layout = LayoutPowerChart(600, 400, metrics);
    }

    void Draw()
    {
        // Without this, a second Draw in the same test would leave the texts and lines of the
        // first among those searched.
        dc.Clear();
        DrawChart(dc, doc, settings, layout, {&labelFont, &captionFont, &gridPen, &dataPen, &background}, results);
    }

    // Matches the whole text, trailing spaces included, and returns the first hit. This keeps
    // "1.000 " in the table apart from "1.000" on the axis.
    std::optional<RecordedText> FindText(const std::string& text) const
    {
        for (const auto& drawn : dc.Only<RecordedText>()) {
            if (drawn.placement.text == text) {
                return drawn;
            }
        }
        return std::nullopt;
    }

    // The texts drawn at x with that alignment, top to bottom.
    std::vector<std::pair<int, std::string>> Column(int x, UINT align) const
    {
        // Entries keep the order in which they were drawn, with no sorting by y, so expected lists
        // have to follow the drawing order.
        std::vector<std::pair<int, std::string>> column;
        for (const auto& drawn : dc.Only<RecordedText>()) {
            if (drawn.placement.origin.x == x && drawn.placement.align == align) {
                column.emplace_back(drawn.placement.origin.y, drawn.placement.text);
            }
        }
        return column;
    }

    // Colour and style must both match. With the default style, the dotted reference line is not
    // among the green lines returned.
    std::vector<RecordedLine> LinesOf(COLORREF color, int style = PS_SOLID) const
    {
        std::vector<RecordedLine> lines;
        for (const auto& line : dc.Only<RecordedLine>()) {
            if (line.pen.color == color && line.pen.style == style) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    CFont labelFont;
    CFont captionFont;
    CPen gridPen;
    CPen dataPen;
    CBrush background;
    PowerChartLayout layout;
    RecordingDC dc;
    FakePowerDoc doc;
    CPowerSettings settings;
    PowerResults results;
};

TEST(PowerChartLayoutTest, MarginsFollowTheLabelFont)
{
    TEXTMETRIC metrics{};
    metrics.tmHeight = 10;
    metrics.tmMaxCharWidth = 9;
    const PowerChartLayout layout = LayoutPowerChart(600, 400, metrics);
    EXPECT_EQ(layout.left, 45);
    EXPECT_EQ(layout.top, 15);
    EXPECT_EQ(layout.right, 420);
    EXPECT_EQ(layout.bottom, 385);
    EXPECT_EQ(layout.rowHeight, 32);
}

// A value already on a step keeps it, as 0.1 and 10.0 do, while 11.0 goes up to 12.0. Zero,
// negative, infinite and NaN values give 0, meaning no usable axis, and a huge finite value must
// still give a positive top.
TEST(PowerAxisTopTest, TopIsTheNextNiceStepAboveTheValue)
{
    const struct {
        double value;
        double top;
    } cases[] = {
        {1.15, 1.2}, {0.05, 0.1}, {0.1, 0.1}, {0.35, 0.4}, {3.5, 4.0}, {10.0, 10.0}, {11.0, 12.0}, {0.9, 1.0},
        {0.0, 0.0}, {-1.0, 0.0}, {std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PowerAxisTop(c.value), c.top, 1e-12) << c.value;
    }
    EXPECT_GT(PowerAxisTop(1.0e300), 0.0);
}

TEST_F(PowerChartTest, ValueAxisAboutTheOpticalAxisHasANiceTopAndTheReferenceLine)
{
    doc.totalPower = 2.0F;
    doc.RampAboutAxis(2.0F);
    Draw();
    // The total of 2 is shown as 1.000 because the reference power is 1, and its label is drawn
    // first. The plot is 385 - 15 = 370 pixels high for a top of 1.2, so 1.0 lies at 385 - 308.3,
    // cut to 76, and 0.3 at 385 - 92.5, cut to 292.
    const std::vector<std::pair<int, std::string>> expected = {
        {76, "1.000"}, {292, "0.300"}, {200, "0.600"}, {107, "0.900"}, {15, "1.200"}};
    EXPECT_EQ(Column(45, TA_RIGHT | TA_TOP), expected);
    const auto dotted = LinesOf(kGreen, PS_DOT);
    ASSERT_EQ(dotted.size(), 1U);
    EXPECT_EQ(dotted[0].from.y, 76);
    EXPECT_EQ(dotted[0].from.x, 45);
    EXPECT_EQ(dotted[0].to.x, 420);
    EXPECT_EQ(dotted[0].pen.width, 1);
}

TEST_F(PowerChartTest, FrameGridAndQuarterLinesInTheGridColour)
{
    doc.totalPower = 2.0F;
    doc.RampAboutAxis(2.0F);
    Draw();
    std::vector<int> verticals;
    std::vector<int> horizontals;
    for (const auto& line : LinesOf(kGreen)) {
        if (line.from.x == line.to.x) {
            verticals.push_back(line.from.x);
        } else {
            horizontals.push_back(line.from.y);
        }
    }
    // The frame's sides come first, then a line for each 10° from 0° to 80°. Nine steps share 420
    // - 45 = 375 pixels, about 41.67 each, which puts 10° at 86 and 20° at 128. The value 45
    // appears twice, once for the frame and once for 0°.
    EXPECT_EQ(verticals, (std::vector<int>{45, 420, 45, 86, 128, 170, 211, 253, 295, 336, 378}));
    // The frame's bottom and top, then the quarter lines at 0.3, 0.6 and 0.9 of an axis that ends
    // at 1.2.
    EXPECT_EQ(horizontals, (std::vector<int>{385, 15, 292, 200, 107}));
    // The table's last row reaches below the plot, so the axis name stands inside its corner and
    // every angle is labelled, 90° at the frame's right edge.
    const std::vector<std::pair<int, std::string>> labels = {
        {386, "0°"},  {386, "10°"}, {386, "20°"}, {386, "30°"}, {386, "40°"},
        {386, "50°"}, {386, "60°"}, {386, "70°"}, {386, "80°"}, {386, "90°"}};
    std::vector<std::pair<int, std::string>> drawn;
    for (const auto& text : dc.Only<RecordedText>()) {
        if (text.placement.align == (TA_CENTER | TA_TOP) && text.placement.origin.y == 386) {
            drawn.emplace_back(text.placement.origin.y, text.placement.text);
        }
    }
    EXPECT_EQ(drawn, labels);
}

TEST_F(PowerChartTest, TableRowsForEveryMaskCombination)
{
    doc.totalPower = 2.0F;
    doc.RampAboutAxis(2.0F);
    // Rows are 32 pixels apart, and a heading stands 40 below the row or heading before it. With
    // all masks set, the heading at 40 gives rows at 72, 104 and 136, and the next heading at 176.
    // Without cone rows the first heading stays at 40 and the next follows at 80, but without
    // fraction rows their heading goes as well.
    const struct {
        std::uint32_t cones;
        std::uint32_t fractions;
        std::vector<int> leftRows;
        std::vector<int> headings;
    } cases[] = {
        // The last row reaches down past the chart's bottom: the axis name gives way to it.
        {7, 7, {0, 72, 104, 136, 208, 240, 272, 344, 376}, {40, 176, 312}},
        {0, 7, {0, 112, 144, 176, 248, 280}, {40, 80, 216}},
        {7, 0, {0, 72, 104, 136, 208, 240}, {40, 176}},
        {2, 4, {0, 72, 144, 216, 248}, {40, 112, 184}},
    };
    for (const auto& c : cases) {
        settings.coneMask = c.cones;
        settings.fractionMask = c.fractions;
        Draw();
        std::vector<int> left;
        for (const auto& [y, text] : Column(442, TA_LEFT | TA_TOP)) {
            left.push_back(y);
        }
        std::vector<int> headings;
        for (const auto& [y, text] : Column(509, TA_CENTER | TA_TOP)) {
            headings.push_back(y);
        }
        EXPECT_EQ(left, c.leftRows) << c.cones << " " << c.fractions;
        // Beside the 90° label where the last row leaves room, else inside the plot's corner.
        const bool lastRowLow = c.leftRows.back() + 15 > layout.bottom;
        std::vector<RecordedText> names;
        for (const auto& drawn : dc.Only<RecordedText>()) {
            const int y = drawn.placement.origin.y;
            // "Theta" is also a row name in the table, so the y position singles out the axis
            // name: 384 inside the plot or 386 below it.
            if (drawn.placement.text == "Theta" && (y == layout.bottom - 1 || y == layout.bottom + 1)) {
                names.push_back(drawn);
            }
        }
        ASSERT_EQ(names.size(), 1U) << c.cones << " " << c.fractions;
        const TextPlacement& name = names.front().placement;
        if (lastRowLow) {
            EXPECT_EQ(name.align, static_cast<UINT>(TA_RIGHT | TA_BOTTOM));
            EXPECT_EQ(name.origin.y, layout.bottom - 1);
            EXPECT_LT(name.cell.right, layout.right);
        } else {
            EXPECT_EQ(name.origin.y, layout.bottom + 1);
            EXPECT_GT(name.cell.left, FindText("90°")->placement.cell.right);
        }
        EXPECT_EQ(headings, c.headings) << c.cones << " " << c.fractions;
        // Every entry in the left column needs its value at the right edge, whatever the masks
        // leave out.
        EXPECT_EQ(Column(597, TA_RIGHT | TA_TOP).size(), c.leftRows.size());
    }
}

TEST_F(PowerChartTest, TextsStandClearWithTheTitleAboveTheTableAtEverySize)
{
    doc.totalPower = 2.0F;
    doc.RampAboutAxis(2.0F);
    RecordingDC measure;
    measure.SelectObject(&labelFont);
    TEXTMETRIC metrics{};
    // This test takes the metrics from the label font itself, since clashes depend on the real
    // extent of the texts, and works out the layout anew for each chart size.
    ASSERT_TRUE(measure.GetTextMetrics(&metrics));
    for (const auto& [width, height] : {std::pair{1200, 800}, std::pair{600, 400}, std::pair{380, 300}}) {
        layout = LayoutPowerChart(width, height, metrics);
        Draw();
        EXPECT_EQ(TextClashes(dc, width), std::vector<std::string>{}) << width;
        ASSERT_TRUE(FindText("Power in cones around optical axis (mW)")) << width;
        ASSERT_TRUE(FindText("Total Power (mW)")) << width;
        EXPECT_EQ(FindText("Power in cones around optical axis (mW)")->placement.cell.top, 0) << width;
        EXPECT_TRUE(FindText("Phi")) << width;
    }
}

TEST_F(PowerChartTest, TableTextsInDegreesAndAsNa)
{
    doc.totalPower = 2.0F;
    doc.RampAboutAxis(2.0F);
    Draw();
    for (const char* text : {"Total Power (mW)", "POWER WITHIN CONE", "5.0°", "10.0°", "45.0°", "CONE WITH % POWER",
                             "25.00 %", "50.00 %", "75.00 %", "3D CENTROID", "Theta", "Phi", "1.25 °", "30.50 °",
                             "1.000 ", "Power in cones around optical axis (mW)"}) {
        EXPECT_TRUE(FindText(text).has_value()) << text;
    }
    // The angle that holds half the power: on a curve rising evenly from 0° to 90°, 50 % is
    // reached at 45°.
    EXPECT_TRUE(FindText("45.000° ").has_value());
    settings.angleAsNa = 1;
    Draw();
    // The numerical aperture is the sine of the angle: sin 5° = 0.087, sin 10° = 0.174 and sin 45°
    // = 0.707.
    EXPECT_TRUE(FindText("0.087NA").has_value());
    EXPECT_TRUE(FindText("0.174NA").has_value());
    EXPECT_TRUE(FindText("0.707NA").has_value());
    EXPECT_FALSE(FindText("5.0°").has_value());
}

TEST_F(PowerChartTest, ConePowersInterpolateTheCurveAtTheConeAngle)
{
    doc.totalPower = 4.0F;
    doc.referencePower = 2.0F;
    // The ramp gives the curve its 1621 samples, and the loop then overwrites them with a
    // parabola, on which neighbouring samples differ by an uneven amount.
    doc.RampAboutAxis(4.0F);
    for (int i = 0; i < 1621; ++i) {
        doc.axisCurve[i] = static_cast<float>(i * i) / 1000.0F;
    }
    settings.coneAngle[0] = 5.0F;
    settings.coneAngle[1] = 90.0F;
    settings.coneAngle[2] = 0.0F;
    Draw();
    const double toReference = 2.0 / 4.0;
    // The curve has 1620 / 90 = 18 samples to a degree, so 5° falls exactly on sample 90. Its
    // value 8.1 times the scale 0.5 gives 4.05.
    EXPECT_NEAR(results.conePower[0], doc.axisCurve[90] * toReference, 1e-3);
    EXPECT_FLOAT_EQ(results.conePower[1], doc.axisCurve[1620] * 0.5F);
    EXPECT_EQ(results.conePower[2], 0.0F);
    // The total shown comes from the last sample of the curve, not from the document's total
    // power, which would give 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(results.totalPowerShown, doc.axisCurve[1620] * 0.5F);
    // 5.52 * 18 = 99.36, so the result has to lie strictly between the scaled samples, 4.9005 and
    // 5.0.
    settings.coneAngle[0] = 5.52F; // between samples 99 and 100
    Draw();
    EXPECT_GT(results.conePower[0], doc.axisCurve[99] * 0.5F);
    EXPECT_LT(results.conePower[0], doc.axisCurve[100] * 0.5F);
}

TEST_F(PowerChartTest, FractionAnglesPlaceTheTargetBetweenItsSamples)
{
    doc.totalPower = 1.0F;
    // The curve reaches 0.4 at sample 20, 0.6 at sample 21 and stays at 1.0 from sample 22 on.
    doc.axisCurve.assign(1621, 1.0F);
    for (int i = 0; i <= 20; ++i) {
        doc.axisCurve[i] = 0.4F * static_cast<float>(i) / 20.0F;
    }
    doc.axisCurve[21] = 0.6F;
    settings.powerFraction[0] = 50.0F;
    settings.powerFraction[1] = 0.0F;
    settings.powerFraction[2] = 100.0F;
    Draw();
    EXPECT_GT(results.fractionAngle[0], 20.0F / 18.0F);
    EXPECT_LT(results.fractionAngle[0], 21.0F / 18.0F);
    // The target 0.5 is halfway between samples 20 and 21, so the angle is 20.5 / 18, about
    // 1.139°.
    EXPECT_NEAR(results.fractionAngle[0], 20.5 / 18.0, 1e-4);
    EXPECT_EQ(results.fractionAngle[1], 0.0F);
    // For 100 % the first sample that reaches the full power counts, number 22, and not the end of
    // the flat stretch.
    EXPECT_NEAR(results.fractionAngle[2], 22.0 / 18.0, 1e-4);
}

TEST_F(PowerChartTest, AboutTheCentroidTheCurveSpansItsSamplesAndWideConesHoldEverything)
{
    doc.totalPower = 2.0F;
    // About the centroid the samples are a tenth of a degree apart, so 91 of them span 9°. The 5°
    // cone then holds 5/9 of the shown total of 1, half the power lies within 4.5°, and the 45°
    // cone, wider than the curve, holds everything.
    doc.centroidCurve.resize(91);
    for (int i = 0; i < 91; ++i) {
        doc.centroidCurve[i] = 2.0F * static_cast<float>(i) / 90.0F;
    }
    settings.opticalAxis = 0;
    Draw();
    EXPECT_FLOAT_EQ(results.conePower[2], results.totalPowerShown);
    EXPECT_NEAR(results.conePower[0], 5.0 / 9.0, 1e-4);
    EXPECT_NEAR(results.fractionAngle[1], 4.5, 1e-4);
    EXPECT_TRUE(FindText("0°").has_value());
    // The angle axis ends with the curve at 9°, so the label for 10° has no place on it.
    EXPECT_FALSE(FindText("10°").has_value());
    EXPECT_TRUE(FindText("Theta '").has_value());
    EXPECT_TRUE(FindText("Power in cones around centroid (mW)").has_value());
    const auto curve = LinesOf(kWhite);
    ASSERT_GE(curve.size(), 90U) << "a line of no length may be left out";
    EXPECT_EQ(curve.front().from.x, 45);
    EXPECT_EQ(curve.front().from.y, 385);
    EXPECT_EQ(curve.back().to.x, 420);
    EXPECT_EQ(curve.back().to.y, 76) << "the curve ends on the reference line at the total power";
}

TEST_F(PowerChartTest, WithoutPowerDataOnlyFrameGridAndTitlesAppearAndPowersStay)
{
    // Values as if left from an earlier drawing. With the document's total power at 0 no scale can
    // be formed, so these must stay untouched even though a curve is present.
    results.conePower[0] = 7.0F;
    results.totalPowerShown = 9.0F;
    doc.RampAboutAxis(2.0F);
    Draw();
    EXPECT_TRUE(LinesOf(kWhite).empty());
    EXPECT_TRUE(LinesOf(kGreen, PS_DOT).empty());
    EXPECT_FALSE(FindText("POWER WITHIN CONE").has_value());
    EXPECT_FALSE(FindText("1.000").has_value());
    EXPECT_TRUE(FindText("Power in cones around optical axis (mW)").has_value());
    EXPECT_TRUE(FindText("Theta").has_value());
    EXPECT_EQ(results.conePower[0], 7.0F);
    EXPECT_EQ(results.totalPowerShown, 9.0F);
    // Fraction angles are relative to the curve's own end and need no reference scale, so they are
    // still worked out.
    EXPECT_NEAR(results.fractionAngle[1], 45.0, 0.1);
    EXPECT_EQ(settings.totalPower, 0.0F);
}

TEST_F(PowerChartTest, PowerListsOfNoneAndOnePointDrawWithoutACurve)
{
    doc.totalPower = 2.0F;
    // The centroid curve is still empty, so the document hands out a null pointer and a count of
    // 0. The table is left out as well.
    settings.opticalAxis = 0;
    Draw();
    EXPECT_TRUE(LinesOf(kWhite).empty());
    EXPECT_EQ(results.fractionAngle[0], 0.0F);
    EXPECT_FALSE(FindText("POWER WITHIN CONE").has_value());

    doc.centroidCurve = {1.0F};
    Draw();
    EXPECT_TRUE(LinesOf(kWhite).empty());
    // A single sample is the whole power at angle 0: 1.0 * 1 / 2 = 0.5 for the total and for each
    // cone, and every fraction is reached at 0°. The table comes back, but one point makes no
    // line.
    EXPECT_FLOAT_EQ(results.totalPowerShown, 0.5F);
    for (const float power : results.conePower) {
        EXPECT_FLOAT_EQ(power, 0.5F);
    }
    EXPECT_EQ(results.fractionAngle[2], 0.0F);
    EXPECT_TRUE(FindText("POWER WITHIN CONE").has_value());
}

TEST_F(PowerChartTest, HostileSettingsAndDocumentValuesNeitherCrashNorHang)
{
    doc.totalPower = 1.0e-38F;
    doc.referencePower = std::numeric_limits<float>::infinity();
    doc.RampAboutAxis(1.0F);
    settings.coneAngle[0] = std::numeric_limits<float>::quiet_NaN();
    settings.coneAngle[1] = -5.0F;
    settings.coneAngle[2] = 3.0e38F;
    settings.powerFraction[0] = 250.0F;
    settings.powerFraction[1] = std::numeric_limits<float>::quiet_NaN();
    doc.unit = std::string(40, 'x');
    // Returning from this call is the main thing tested, with an infinite scale, NaN, negative and
    // huge angles and a fraction above 100 %.
    Draw();
    // The unit text of 40 characters is cut to the 11 that the settings keep.
    EXPECT_EQ(std::string(settings.referenceUnit), std::string(11, 'x'));
    doc.referencePower = 0.0F;
    Draw();
    EXPECT_TRUE(LinesOf(kWhite).empty());
}

} // namespace
