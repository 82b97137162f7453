#include "chart3d/KitGeometry.h"
#include "chart3d/ScreenTextSpace.h"
#include "chart3d/TakenScreenArea.h"
#include "ivf/SceneImageRenderer.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSide = 200;

struct PlacedText {
    SbVec3f at;
    std::string text;
};

// One text in the left half, where the area is taken first, two on the right, the second
// starting inside the first, and one running off the window's right edge.
const PlacedText kHidden{SbVec3f(-0.6f, 0.5f, 0.0f), "hidden"};
const PlacedText kFirst{SbVec3f(0.2f, 0.0f, 0.0f), "first"};
const PlacedText kSecond{SbVec3f(0.3f, 0.0f, 0.0f), "second"};
const PlacedText kOffTheEdge{SbVec3f(0.9f, -0.5f, 0.0f), "off the edge"};

// Green texts at a fixed size in window coordinates under `top`, after the left half of the
// window is taken.
QImage Render(SoSeparator* top, const std::vector<PlacedText>& texts)
{
    top->ref();
    auto* colour = new SoBaseColor;
    colour->rgb = SbColor(0.0f, 1.0f, 0.0f);
    top->addChild(colour);
    KitGeometry::AddBaseColorLook(*top);
    auto* taken = new TakenScreenArea;
    taken->corner.setValue(-1.0f, -1.0f, 0.0f);
    taken->oppositeCorner.setValue(0.0f, 1.0f, 0.0f);
    top->addChild(taken);
    for (const PlacedText& text : texts) {
        KitGeometry::AddScreenText(*top, text.at, {text.text}, {"", 14.0f, KitGeometry::TextAlign::Left});
    }
    QImage image = RenderSceneToImage(*top, QSize(kSide, kSide), SbColor(0, 0, 0));
    top->unref();
    return image;
}

int InkIn(const QImage& image, const QRect& region)
{
    int ink = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            ink += qGreen(image.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    return ink;
}

// Under a text space a text gives way to the areas and texts drawn before it and to the window's
// edges; under a plain separator every one draws.
TEST(ScreenTextSpacePicture, TextsGiveWayToAreasAndTextsDrawnBefore)
{
    SceneQuery::KitClasses kitClasses;
    const QImage spaced = Render(new ScreenTextSpace, {kHidden, kFirst, kSecond, kOffTheEdge});
    const QImage plain = Render(new SoSeparator, {kHidden, kFirst, kSecond, kOffTheEdge});
    const QImage firstAlone = Render(new SoSeparator, {kFirst});
    if (spaced.isNull() || plain.isNull() || firstAlone.isNull()) {
        GTEST_SKIP() << "no offscreen GL context";
    }
    const QRect leftHalf(0, 0, kSide / 2, kSide);
    const QRect rightHalf(kSide / 2, 0, kSide / 2, kSide);
    EXPECT_GT(InkIn(plain, leftHalf), 0);
    EXPECT_EQ(InkIn(spaced, leftHalf), 0);
    EXPECT_GT(InkIn(plain, rightHalf), InkIn(firstAlone, rightHalf));
    EXPECT_EQ(spaced.copy(rightHalf), firstAlone.copy(rightHalf));
}

} // namespace
