/*
 * Checks that a plane viewer whose creation failed can still be called. The same checks run before
 * and after the toolkit starts, so the first creation attempt must precede StartSceneToolkit.
 */
#include "ivf/CIvfPlaneViewer.h"
#include "ivf/SceneToolkit.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

void ExpectNoViewerAndHarmlessOperations(CIvfPlaneViewer& part)
{
    EXPECT_EQ(part.GetViewer(), nullptr);
    EXPECT_EQ(part.IvfGetActiveCamera(), nullptr);
    EXPECT_FALSE(part.IvfIsViewing());
    part.IvfViewAll();
    // Must leave no trace without a viewer: the second round expects IvfIsViewing to be false
    // again.
    part.IvfSetViewing(true);
    part.IvfOnPaint();
    part.IvfOnActivateComponent();
    part.IvfOnDeactivateComponent();
    EXPECT_EQ(part.IvfGetSceneGraph(), nullptr);
}

} // namespace

TEST(ViewerWithoutDisplay, FailsAtOnceAndLeavesEveryOperationHarmless)
{
    QWidget window;
    CIvfPlaneViewer part;
    EXPECT_FALSE(part.IvfOnCreate(window)) << "the toolkit was not started";
    ExpectNoViewerAndHarmlessOperations(part);

    ASSERT_TRUE(StartSceneToolkit()) << "the toolkit starts without a display";
    EXPECT_FALSE(part.IvfOnCreate(window)) << "no display for a viewer";
    ExpectNoViewerAndHarmlessOperations(part);
}
