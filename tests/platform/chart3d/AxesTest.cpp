/*
 * Builds axis and circle kits and inspects the Inventor nodes inside them instead of drawing them.
 * TextsAt finds the labels with their anchor points and PolylineCount adds up the arcs, ticks and
 * grid lines, while ShowGraduationsTicksAndGrid gives the angular and polar axes the same look.
 * Changes to an axis's own fields are expected in the next search, so the tests set fields and
 * look at once. A change in another axis that it keeps clear of is followed by an explicit
 * rebuild().
 */
#include "chart3d/PoAngularAxis.h"
#include "chart3d/PoCircleCenterRadius.h"
#include "chart3d/PoLinearAxis.h"
#include "chart3d/PoPolarLinAxis.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using SceneQuery::Held;

namespace {

constexpr float kPi = 3.14159265f;
const std::string kDegree = "\u00B0";

// Every text of a kit of one kind (lines joined) with the point it is anchored at: world texts
// (SoAsciiText) by default, upright screen texts with SoText2.
template <typename Text = SoAsciiText>
std::map<std::string, SbVec3f> TextsAt(SoNode& kit)
{
    std::map<std::string, SbVec3f> texts;
    for (SoSeparator* frame : SceneQuery::All<SoSeparator>(kit)) {
        // A label is recognised by its layout alone: a separator of exactly three children with
        // the translation first and the text last. A kit that built its labels differently would
        // yield an empty map here, and the cast of child 0 relies on the same order.
        if (frame->getNumChildren() != 3 || !frame->getChild(2)->isOfType(Text::getClassTypeId())) {
            continue;
        }
        const auto* text = static_cast<Text*>(frame->getChild(2));
        std::string joined;
        for (int i = 0; i < text->string.getNum(); ++i) {
            joined += std::string(i > 0 ? "\n" : "") + text->string[i].getString();
        }
        // The text is the key, so two labels reading the same count once, with the later position
        // kept.
        texts[joined] = static_cast<SoTranslation*>(frame->getChild(0))->translation.getValue();
    }
    return texts;
}

int PolylineCount(SoNode& kit)
{
    int count = 0;
    for (SoLineSet* lines : SceneQuery::All<SoLineSet>(kit)) {
        // One SoLineSet can carry several polylines, one per entry of numVertices, so counting
        // nodes would give too few.
        count += lines->numVertices.getNum();
    }
    return count;
}

template <typename Axis>
void ShowGraduationsTicksAndGrid(Axis& axis)
{
    axis.setDomain(PbDomain(-150, -150, 150, 150));
    EXPECT_TRUE(axis.set("appearance.material", "diffuseColor 0.6 0.6 0.6"));
    EXPECT_TRUE(axis.set("appearance.drawStyle", "style LINES"));
    // With the title off, the texts found are the graduations alone, which the size checks of the
    // tests count on.
    axis.titleVisibility = PoBase::VISIBILITY_OFF;
    axis.gridVisibility = PoBase::VISIBILITY_ON;
    axis.gradVisibility = PoBase::VISIBILITY_ON;
    axis.gradFontSize = 6;
    axis.gradAddString = kDegree.c_str();
    axis.tickVisibility = PoBase::VISIBILITY_ON;
}

class AxesTest : public ::testing::Test {
protected:
    SceneQuery::KitClasses kitClasses;
};

}  // namespace

TEST_F(AxesTest, AngularAxisLabelsEveryQuarterPiWithZeroDegreesBelowTheCentre)
{
    // The start angle of -pi/2 puts 0 degrees straight below the centre and 90 degrees to the
    // right. A full turn in steps of pi/4 has eight labels, 0 to 315, as 360 would fall on 0.
    Held<PoAngularAxis> axis(new PoAngularAxis(-kPi / 2, 0, 2 * kPi, 90, kPi / 4));
    ShowGraduationsTicksAndGrid(*axis);
    axis->gridLengthGradOtherSide = 90;
    axis->gradPosition = PoAxis::GRAD_BELOW;
    axis->titleString = "j";

    const auto texts = TextsAt(*axis);
    ASSERT_EQ(texts.size(), 8u);
    for (int degrees = 0; degrees < 360; degrees += 45) {
        EXPECT_EQ(texts.count(std::to_string(degrees) + kDegree), 1u) << degrees;
    }
    const SbVec3f zero = texts.at("0" + kDegree);
    EXPECT_NEAR(zero[0], 0.0f, 1e-3f);
    EXPECT_LT(zero[1], -90.0f) << "outside the circle";
    const SbVec3f ninety = texts.at("90" + kDegree);
    EXPECT_GT(ninety[0], 90.0f);
    EXPECT_EQ(PolylineCount(*axis), 1 + 8 + 8) << "arc, ticks, radial grid lines";
}

TEST_F(AxesTest, PolarAxisChoosesANiceStepAndDrawsGridCirclesThroughItsGraduations)
{
    Held<PoPolarLinAxis> axis(new PoPolarLinAxis(0, 0, 90, 0, 0));
    ShowGraduationsTicksAndGrid(*axis);
    axis->gridLengthGradOtherSide = 2 * kPi;
    axis->titleFontName = "Symbol";
    axis->titleString = "q";

    const auto texts = TextsAt(*axis);
    // A range of 90 in steps of 15 has six intervals and so seven graduations, both ends included.
    ASSERT_EQ(texts.size(), 7u) << "0 to 90 every 15, no title";
    EXPECT_EQ(texts.count("45" + kDegree), 1u);
    EXPECT_NEAR(texts.at("45" + kDegree)[0], 45.0f, 1e-4f);
    EXPECT_EQ(PolylineCount(*axis), 1 + 7 + 6) << "axis, ticks, a circle per graduation off the centre";

    axis->titleVisibility = PoBase::VISIBILITY_ON;
    EXPECT_EQ(TextsAt<SoText2>(*axis).count("\u03B8"), 1u) << "the Symbol face's q is theta";
    EXPECT_EQ(TextsAt(*axis).size(), 7u) << "the title faces the viewer";
}

TEST_F(AxesTest, RadialLabelsGiveWayToTheAngularLabelsTheyWouldRunInto)
{
    Held<PoAngularAxis> angular(new PoAngularAxis(-kPi / 2, 0, 2 * kPi, 90, kPi / 4));
    ShowGraduationsTicksAndGrid(*angular);
    angular->gradPosition = PoAxis::GRAD_BELOW;
    Held<PoPolarLinAxis> radial(new PoPolarLinAxis(0, 0, 90, 0, 0));
    ShowGraduationsTicksAndGrid(*radial);
    ASSERT_EQ(TextsAt(*radial).count("90" + kDegree), 1u) << "alone, every graduation is labelled";

    // The radial axis runs along +x, and the angular label for 90 degrees also stands on that side
    // just beyond radius 90, so the two labels reading 90 would overlap.
    radial->keepLabelsClearOf(angular.get());
    const auto texts = TextsAt(*radial);
    EXPECT_EQ(texts.count("90" + kDegree), 0u) << "at the rim, beside the angular 90°";
    EXPECT_EQ(texts.size(), 6u) << "0 to 75 keep their labels";
    EXPECT_EQ(TextsAt(*angular).size(), 8u);
    EXPECT_EQ(PolylineCount(*radial), 1 + 7 + 6) << "the grid stays whole";

    angular->gradVisibility = PoBase::VISIBILITY_OFF;
    radial->rebuild();
    EXPECT_EQ(TextsAt(*radial).size(), 7u) << "hidden labels take no room";
}

TEST_F(AxesTest, LinearAxisRunsAlongItsTypeToItsEndWithAStackedTitle)
{
    Held<PoLinearAxis> axis(new PoLinearAxis(SbVec3f(0, 0, 0), -125, PoLinearAxis::XY));
    axis->titleString = ("90" + kDegree).c_str();
    // The path down puts one character on each line, first on top, and the path up reverses them.
    // The degree sign takes two bytes in UTF-8 and must stay whole in both.
    axis->titlePath = PoAxis::PATH_DOWN;
    axis->titleFontSize = 30;

    const auto* line = SceneQuery::First<SoCoordinate3>(*axis);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->point[0], SbVec3f(0, 0, 0));
    EXPECT_EQ(line->point[1], SbVec3f(-125, 0, 0));
    const auto texts = TextsAt<SoText2>(*axis);
    ASSERT_EQ(texts.count("9\n0\n" + kDegree), 1u);
    EXPECT_LT(texts.at("9\n0\n" + kDegree)[0], -125.0f) << "title beyond the end";

    axis->type = PoLinearAxis::ZX;
    axis->end = 125;
    axis->titlePath = PoAxis::PATH_UP;
    // The coordinates are searched again after the change, so the check does not rely on the
    // earlier node still belonging to the kit.
    EXPECT_EQ(SceneQuery::First<SoCoordinate3>(*axis)->point[1], SbVec3f(0, 0, 125));
    EXPECT_EQ(TextsAt<SoText2>(*axis).count(kDegree + "\n0\n9"), 1u);

    axis->titleVisibility = PoBase::VISIBILITY_OFF;
    EXPECT_TRUE(TextsAt<SoText2>(*axis).empty());
}

TEST(SymbolFace, LatinLettersStandForTheGreekOnesOtherTextStays)
{
    EXPECT_TRUE(KitGeometry::IsSymbolFace("Symbol"));
    EXPECT_TRUE(KitGeometry::IsSymbolFace("SYMBOL"));
    EXPECT_FALSE(KitGeometry::IsSymbolFace("Courier"));
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"q", "\u03B8"}, {"j", "\u03D5"}, {"f", "\u03C6"}, {"Q", "\u0398"}, {"W", "\u03A9"},
        {"l = 2p", "\u03BB = 2\u03C0"}, {"90\u00B0", "90\u00B0"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KitGeometry::GreekOfSymbolFace(c.written), c.shown) << c.written;
    }
}

TEST_F(AxesTest, CircleIsAClosedPolylineAtItsRadius)
{
    Held<PoCircleCenterRadius> circle(new PoCircleCenterRadius(SbVec2f(0, 0), 90));
    const auto* points = SceneQuery::First<SoCoordinate3>(*circle);
    ASSERT_NE(points, nullptr);
    ASSERT_GT(points->point.getNum(), 64);
    for (int i = 0; i < points->point.getNum(); ++i) {
        EXPECT_NEAR(points->point[i].length(), 90.0f, 1e-3f);
    }
    // A line set does not join its ends by itself, so the last point has to repeat the first, up
    // to rounding.
    EXPECT_NEAR((points->point[0] - points->point[points->point.getNum() - 1]).length(), 0.0f, 1e-3f);
}
