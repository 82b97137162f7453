// The pictures on the buttons of the main toolbar and of every local toolbar.
#include "support/ViewHarness.h"

#include "mfc/CToolBar.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QToolBar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const UINT kToolBarIds[] = {IDR_MAINFRAME, IDR_RECTANGULAR, IDR_POLAR, IDR_BEAM_STATISTICS, IDR_POWER,
                            IDR_TIME_STATISTICS};

// Counts pixels that are more than half opaque and clearly saturated. Black, white and grey have
// saturation 0 and so never count, however opaque they are.
int ColouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            count += colour.alpha() > 128 && colour.hsvSaturation() > 80 ? 1 : 0;
        }
    }
    return count;
}

// Counts pixels that are more than half opaque; a 16 by 15 picture without any transparent
// surround gives 240.
int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        }
    }
    return count;
}

class ToolBarImagesTest : public ::testing::Test, protected ViewHarness {
protected:
    ToolBarImagesTest() { main = MakeMainFrame<CMDIFrameWnd>(); }

    CMDIFrameWnd* main = nullptr;
};

TEST_F(ToolBarImagesTest, EveryButtonShowsAPictureOfItsOwnDrawnAtEveryWholeMultipleOfItsSize)
{
    ASSERT_NE(main, nullptr);
    for (const UINT id : kToolBarIds) {
        SCOPED_TRACE("toolbar " + std::to_string(id));
        CToolBar bar;
        ASSERT_TRUE(bar.Create(main, 0xE900 + id));
        ASSERT_TRUE(bar.LoadToolBar(id));
        // Starts empty for each toolbar, so pictures are compared within one bar and two bars may
        // share one.
        std::vector<QImage> pictures;
        int coloured = 0;
        for (QAction* action : bar.ToolBar()->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            SCOPED_TRACE(action->toolTip().toStdString());
            const QImage once = action->icon().pixmap(QSize(16, 15)).toImage();
            ASSERT_EQ(once.size(), QSize(16, 15));
            // Not a grey face with letters: a picture with a transparent surround or colour.
            EXPECT_TRUE(OpaquePixels(once) < 16 * 15 || ColouredPixels(once) > 8);
            // Asks for 32 by 30 and 48 by 45 pixels. An icon holding just the small picture could
            // at best return it stretched, which the comparison with the scaled copy rules out.
            for (const int ratio : {2, 3}) {
                const QImage larger = action->icon().pixmap(QSize(16, 15) * ratio).toImage();
                ASSERT_EQ(larger.size(), QSize(16, 15) * ratio);
                EXPECT_NE(larger, once.scaled(larger.size())) << ratio << " times the size is drawn, not enlarged";
            }
            // The comparison runs before this picture joins the list, otherwise each would match
            // itself.
            for (const QImage& other : pictures) {
                EXPECT_NE(once, other) << "two buttons alike";
            }
            coloured += ColouredPixels(once);
            pictures.push_back(once);
        }
        // The sum covers the whole bar, because a single button may be colourless as long as it
        // has a transparent surround.
        EXPECT_GT(coloured, 20);
        bar.DestroyWindow();
    }
}

} // namespace
