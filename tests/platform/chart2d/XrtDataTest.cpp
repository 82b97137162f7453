/*
 * Checks how XrtData sizes itself, guards its indices and copies from an object of another shape.
 * Places never written and places outside the arrays both read as NaN, so holes are found with
 * isnan. The count of points in use is clamped to the capacity, also when it is copied.
 */
#include "chart2d/XrtData.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(XrtData, StartsAsHolesWithNoPointInUse)
{
    const std::shared_ptr<XrtData> data = XrtMakeData(3, 5);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Sets(), 3);
    EXPECT_EQ(data->Capacity(), 5);
    EXPECT_EQ(data->PointsInUse(), 0);
    EXPECT_TRUE(std::isnan(data->X(4)));
    EXPECT_TRUE(std::isnan(data->Y(2, 4)));

    EXPECT_EQ(XrtMakeData(0, 5), nullptr);
    EXPECT_EQ(XrtMakeData(2, 0), nullptr);
    EXPECT_EQ(XrtMakeData(-1, 5), nullptr);
}

TEST(XrtData, WritesStayInsideTheArrays)
{
    XrtData data(2, 4);
    data.SetX(0, 1.0);
    data.SetY(1, 3, 7.5);
    data.SetY(2, 0, 1.0);  // no set 2
    data.SetY(0, 4, 1.0);  // no point 4
    data.SetX(-1, 1.0);
    EXPECT_EQ(data.X(0), 1.0);
    EXPECT_EQ(data.Y(1, 3), 7.5);
    EXPECT_TRUE(std::isnan(data.Y(2, 0)));
    EXPECT_TRUE(std::isnan(data.Y(0, 4)));
    // The last valid point of set 0 is still a hole, so the write to point 4 was dropped and not
    // moved onto its neighbour.
    EXPECT_TRUE(std::isnan(data.Y(0, 3)));

    data.FillSet(0, 0.5);
    for (int point = 0; point < 4; ++point) {
        EXPECT_EQ(data.Y(0, point), 0.5);
    }
    EXPECT_TRUE(std::isnan(data.Y(1, 0)));

    data.SetPointsInUse(3);
    EXPECT_EQ(data.PointsInUse(), 3);
    data.SetPointsInUse(9);
    EXPECT_EQ(data.PointsInUse(), 4);
    data.SetPointsInUse(-2);
    EXPECT_EQ(data.PointsInUse(), 0);
}

TEST(XrtData, CopyTakesOverPointsXValuesAndTheParameterSets)
{
    // one parameter set, then a mean line switched on: 1 set becomes 2
    XrtData before(1, 6);
    for (int point = 0; point < 6; ++point) {
        before.SetX(point, point + 1.0);
        before.SetY(0, point, point * 0.5);
    }
    before.SetPointsInUse(4);
    XrtData after(2, 6);
    after.CopyPointsFrom(before, 1);
    EXPECT_EQ(after.PointsInUse(), 4);
    // Point 5 lies past the four in use and is copied all the same: 5 + 1.0 and 5 * 0.5.
    EXPECT_EQ(after.X(5), 6.0);
    EXPECT_EQ(after.Y(0, 5), 2.5);
    EXPECT_TRUE(std::isnan(after.Y(1, 0)));

    // lines switched off again: only the parameter set comes back, statistic sets are not copied
    after.FillSet(1, 9.0);
    XrtData back(1, 6);
    back.CopyPointsFrom(after, 1);
    EXPECT_EQ(back.Y(0, 3), 1.5);

    // a smaller object takes what fits
    XrtData small(2, 3);
    // Five sets are asked for but both objects have two, and the four points in use shrink to the
    // capacity of 3.
    small.CopyPointsFrom(after, 5);
    EXPECT_EQ(small.PointsInUse(), 3);
    EXPECT_EQ(small.Y(0, 2), 1.0);
    EXPECT_EQ(small.Y(1, 2), 9.0);
}
