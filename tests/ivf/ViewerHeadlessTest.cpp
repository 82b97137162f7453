/*
 * Without a display, creating the viewer fails, and the later calls on the same object return null
 * or false or do nothing.
 */
#include "ivf/CIvfPlaneViewer.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(ViewerWithoutDisplay, FailsAtOnceAndLeavesEveryOperationHarmless)
{
    QWidget window;
    CIvfPlaneViewer part;
    EXPECT_FALSE(part.IvfOnCreate(window));
    EXPECT_EQ(part.GetViewer(), nullptr);
    EXPECT_EQ(part.IvfGetActiveCamera(), nullptr);
    EXPECT_FALSE(part.IvfIsViewing());
    part.IvfViewAll();
    part.IvfSetViewing(true);
    part.IvfOnPaint();
    EXPECT_EQ(part.IvfGetSceneGraph(), nullptr);
}
