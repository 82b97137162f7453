/*
 * Exercises the chart as a store of typed properties, without painting anything. Property setters
 * take an id and report by their result whether they accepted the value; Values then shows what
 * was stored, and a refused call must leave it as it was. Styles are copied out, changed and set
 * again, data objects are shared with the caller, and a change listener is told of changes while
 * the Repaint property is on.
 */
#include "chart2d/XrtChart.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IntCase {
    XrtProperty id;
    int value;
    // Points to the int member where the property has to arrive, so one loop serves the whole
    // table.
    int XrtChartValues::*field;
};

} // namespace

TEST(XrtChart, IntegerPropertiesLandInTheirFields)
{
    const IntCase cases[] = {
        {XrtProperty::GraphWidth, 392, &XrtChartValues::graphWidth},
        {XrtProperty::GraphX, 4, &XrtChartValues::graphX},
        {XrtProperty::GraphY, 4, &XrtChartValues::graphY},
        {XrtProperty::ChartType, 1, &XrtChartValues::chartType},
        {XrtProperty::GraphBorder, 5, &XrtChartValues::graphBorder},
        {XrtProperty::GraphBorderWidth, 6, &XrtChartValues::graphBorderWidth},
        {XrtProperty::LegendOrientation, 2, &XrtChartValues::legendOrientation},
        {XrtProperty::LegendAnchor, 0x20, &XrtChartValues::legendAnchor},
        {XrtProperty::LegendBorder, 5, &XrtChartValues::legendBorder},
        {XrtProperty::FooterBorder, 5, &XrtChartValues::footerBorder},
        {XrtProperty::FooterAdjust, 1, &XrtChartValues::footerAdjust},
        {XrtProperty::YOrigin, 2, &XrtChartValues::yOrigin},
    };
    XrtChart chart;
    for (const IntCase& c : cases) {
        // Writing a different value first keeps a field whose default already equals the expected
        // one from passing by chance.
        EXPECT_TRUE(chart.SetInt(c.id, c.value + 1000));
        EXPECT_TRUE(chart.SetInt(c.id, c.value));
        EXPECT_EQ(chart.Values().*c.field, c.value) << std::hex << static_cast<unsigned>(c.id);
    }
    EXPECT_TRUE(chart.SetInt(XrtProperty::Background, 0xCCBBAA));
    EXPECT_TRUE(chart.SetInt(XrtProperty::GraphBackground, 0xDDCCBB));
    EXPECT_TRUE(chart.SetInt(XrtProperty::PlotBackground, 0xFFFFFF));
    EXPECT_TRUE(chart.SetInt(XrtProperty::AxisBoundingBox, 1));
    EXPECT_EQ(chart.Values().background, 0xCCBBAAu);
    EXPECT_EQ(chart.Values().graphBackground, 0xDDCCBBu);
    EXPECT_EQ(chart.Values().plotBackground, 0xFFFFFFu);
    EXPECT_TRUE(chart.Values().axisBoundingBox);
}

TEST(XrtChart, AxisRangesAndGridSpacingTakeDoublesOnly)
{
    XrtChart chart;
    EXPECT_TRUE(chart.SetDouble(XrtProperty::XMin, 1.0));
    EXPECT_TRUE(chart.SetDouble(XrtProperty::XMax, 22.0));
    EXPECT_TRUE(chart.SetDouble(XrtProperty::YMin, 9.9));
    EXPECT_TRUE(chart.SetDouble(XrtProperty::YMax, 10.5));
    EXPECT_EQ(chart.Values().xMin, 1.0);
    EXPECT_EQ(chart.Values().xMax, 22.0);
    EXPECT_EQ(chart.Values().yMin, 9.9);
    EXPECT_EQ(chart.Values().yMax, 10.5);

    // a setter of the wrong kind, or a value that is not finite, changes nothing
    EXPECT_FALSE(chart.SetInt(XrtProperty::XMin, 3));
    // Repaint is an integer property, so the double setter refuses it even though 0.0 would
    // convert exactly.
    EXPECT_FALSE(chart.SetDouble(XrtProperty::Repaint, 0.0));
    EXPECT_FALSE(chart.SetDouble(XrtProperty::YMax, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(chart.SetPropString(XrtProperty::YMax, "2"));
    EXPECT_FALSE(chart.SetInt(XrtProperty::Data, 1));
    // The values set before the refused calls are still in place: 1.0 rather than 3, and 10.5
    // rather than 2 or NaN.
    EXPECT_EQ(chart.Values().xMin, 1.0);
    EXPECT_EQ(chart.Values().yMax, 10.5);

    // grid on: spacing chosen by the chart; grid off: spacing 0
    EXPECT_TRUE(chart.SetInt(XrtProperty::XGridDefault, 1));
    EXPECT_TRUE(chart.SetInt(XrtProperty::YGridDefault, 1));
    EXPECT_TRUE(chart.Values().xGridDefault && chart.Values().yGridDefault);
    EXPECT_TRUE(chart.SetDouble(XrtProperty::XGridSpacing, 0.0));
    EXPECT_TRUE(chart.SetDouble(XrtProperty::YGridSpacing, 0.0));
    // A spacing set by hand, even 0, ends the automatic choice for its axis.
    EXPECT_FALSE(chart.Values().xGridDefault || chart.Values().yGridDefault);
    EXPECT_EQ(chart.Values().xGridSpacing, 0.0);
}

// The faces are drawn in the families installed with the program, whatever else answers for them.
TEST(XrtChart, FontsAreReadFromFaceSizeAndWeight)
{
    XrtChart chart;
    ASSERT_TRUE(chart.SetPropString(XrtProperty::AxisFont, "Arial,12,bold"));
    // QFontInfo reports the family that was really matched, while QFont itself would repeat the
    // requested name.
    EXPECT_EQ(QFontInfo(chart.Values().axisFont).family(), "Liberation Sans");
    EXPECT_EQ(chart.Values().axisFont.pointSize(), 12);
    EXPECT_TRUE(chart.Values().axisFont.bold());
    for (const XrtProperty id : {XrtProperty::HeaderFont, XrtProperty::FooterFont, XrtProperty::LegendFont}) {
        ASSERT_TRUE(chart.SetPropString(id, "Times New Roman,10,normal"));
    }
    EXPECT_EQ(QFontInfo(chart.Values().legendFont).family(), "Liberation Serif");
    EXPECT_FALSE(chart.Values().footerFont.bold());

    // In turn: weight missing, size not a number, unknown weight, empty face, size zero, and a
    // fourth field.
    for (const char* bad : {"Arial,10", "Arial,x,bold", "Arial,10,heavy", ",10,bold", "Arial,0,bold", "a,1,bold,x"}) {
        EXPECT_FALSE(chart.SetPropString(XrtProperty::AxisFont, bad)) << bad;
    }
    EXPECT_EQ(chart.Values().axisFont.pointSize(), 12);
    EXPECT_TRUE(chart.SetPropString(XrtProperty::XTitle, "Points"));
    EXPECT_EQ(chart.Values().xTitle, "Points");
}

TEST(XrtChart, StyleRecordsAreTakenChangedAndHandedBack)
{
    XrtChart chart;
    // The optional is empty for an id that is not a grid style, as checked below, so it is
    // dereferenced directly only for a known style id.
    XrtLineStyle grid = *chart.GetGridStyle(XrtProperty::YGridStyle);
    grid.pattern = kXrtLineSolid;
    grid.color = 0xC0C0C0;
    grid.width = 1;
    ASSERT_TRUE(chart.SetGridStyle(XrtProperty::YGridStyle, grid));
    EXPECT_EQ(chart.GetGridStyle(XrtProperty::YGridStyle)->color, 0xC0C0C0u);
    EXPECT_FALSE(chart.GetGridStyle(XrtProperty::Data).has_value());
    EXPECT_FALSE(chart.SetGridStyle(XrtProperty::XMin, grid));

    // sets nobody styled still differ from each other
    EXPECT_NE(chart.GetNthDataStyle(0).color, chart.GetNthDataStyle(1).color);
    // Set 7 has no style of its own yet, but a starting record is returned for it; storing that
    // record must leave its neighbour 6 alone.
    XrtLineStyle style = chart.GetNthDataStyle(7);
    style.color = 0x123456;
    style.width = 1;
    style.pointStyle = 1;
    chart.SetNthDataStyle(7, style);
    EXPECT_EQ(chart.GetNthDataStyle(7).color, 0x123456u);
    EXPECT_NE(chart.GetNthDataStyle(6).color, 0x123456u);

    chart.SetNthSetLabel(1, "Angular Width");
    chart.SetNthSetLabel(-1, "ignored");
    // 1 << 20 is 1048576, too high for a set index here; like -1 it is dropped without an error.
    chart.SetNthSetLabel(1 << 20, "ignored");
    EXPECT_EQ(chart.NthSetLabel(1), "Angular Width");
    EXPECT_EQ(chart.NthSetLabel(0), "");
    EXPECT_EQ(chart.NthSetLabel(-1), "");
}

TEST(XrtChart, ChangesReachTheWindowOnlyWhileRepaintingIsOn)
{
    XrtChart chart;
    int repaints = 0;
    chart.SetChangeListener([&repaints] { ++repaints; });
    chart.SetDouble(XrtProperty::XMax, 20.0);
    EXPECT_EQ(repaints, 1);

    // Switching repainting off is not itself reported. The four changes that follow are stored
    // silently, and switching it on again reports them as one, so the count goes from 1 to 2.
    chart.SetInt(XrtProperty::Repaint, 0);
    chart.SetDouble(XrtProperty::XMax, 30.0);
    chart.SetPropString(XrtProperty::XTitle, "Seconds");
    chart.SetFooterLines({"a", "b"});
    chart.SetData(XrtMakeData(1, 5));
    EXPECT_EQ(repaints, 1);
    chart.SetInt(XrtProperty::Repaint, 1);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(chart.Values().footerLines.size(), 2u);
}

TEST(XrtChart, HoldsItsDataObjectUntilGivenAnother)
{
    XrtChart chart;
    std::shared_ptr<XrtData> first = XrtMakeData(2, 10);
    // A weak pointer watches the object without keeping it alive, so expired tells whether the
    // chart still holds it.
    const std::weak_ptr<XrtData> firstAlive = first;
    chart.SetData(first);

    // the owner lets go of its object: the chart still draws it
    first.reset();
    ASSERT_FALSE(firstAlive.expired());
    EXPECT_EQ(chart.Data()->Capacity(), 10);

    // the successor is handed over, and only then is the old object released
    std::shared_ptr<XrtData> second = XrtMakeData(2, 20);
    // This drops the chart's reference to the first object, which was the last one.
    chart.SetData(second);
    EXPECT_TRUE(firstAlive.expired());
    EXPECT_EQ(chart.Data(), second);
}
