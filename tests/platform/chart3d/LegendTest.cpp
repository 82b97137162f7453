/*
 * Checks the nodes a value legend puts in its scene graph for a list of levels, without drawing a
 * picture. A test changes the levels, the title or a part, then reads the outcome through Boxes(),
 * Texts() or Outline(). Those go through SceneQuery::All, which traverses the legend before
 * collecting nodes, so a change made just before a query shows in its result. SetUp hands over the
 * mapping and the level list once, and later changes to either must reach the legend from there.
 */
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PoLinearValueLegend.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using SceneQuery::Held;

namespace {

struct Box {
    SbColor color;
    float bottom;
    float top;
};

// The legend of the scene views: window coordinates, one-decimal labels.
class LegendTest : public ::testing::Test {
protected:
    SceneQuery::KitClasses kitClasses;

    void SetUp() override
    {
        PbNumericDisplayFormat format;
        format.setFormat(PbNumericDisplayFormat::FLOAT_FORMAT, 0, 1);
        legend->setFormat(format);
        legend->titleString = "ClipLevels(%)";
        legend->setDataMapping(&mapping);
        legend->setIsovaluesList(&isovalues);
    }

    void SetLevels(const std::vector<float>& values)
    {
        isovalues.setValues(static_cast<std::int32_t>(values.size()), values.data());
    }

    // The coloured boxes: a colour, the corners, the face.
    std::vector<Box> Boxes() const
    {
        std::vector<Box> boxes;
        for (SoSeparator* box : SceneQuery::All<SoSeparator>(*legend)) {
            // Boxes are told from the other separators by their shape: exactly three children with
            // a base colour first. Only that first child's type is checked, so the cast of the
            // second relies on this order.
            if (box->getNumChildren() == 3 && box->getChild(0)->isOfType(SoBaseColor::getClassTypeId())) {
                const auto* corners = static_cast<SoCoordinate3*>(box->getChild(1));
                boxes.push_back({static_cast<SoBaseColor*>(box->getChild(0))->rgb[0], corners->point[0][1],
                                 corners->point[2][1]});
            }
        }
        return boxes;
    }

    // The corners of the border, the legend's only lines.
    SoCoordinate3* Outline() const
    {
        for (SoSeparator* part : SceneQuery::All<SoSeparator>(*legend)) {
            const int n = part->getNumChildren();
            // The lines come last in their separator with their coordinates just before them; n >=
            // 2 keeps the index n - 2 from going negative.
            if (n >= 2 && part->getChild(n - 1)->isOfType(SoLineSet::getClassTypeId())) {
                return static_cast<SoCoordinate3*>(part->getChild(n - 2));
            }
        }
        return nullptr;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (SoText2* text : SceneQuery::All<SoText2>(*legend)) {
            texts.emplace_back(text->string[0].getString());
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the legend is released before the mapping and the
    // list it was given.
    PbNonLinearDataMapping2 mapping;
    PbIsovaluesList isovalues;
    Held<PoLinearValueLegend> legend{
        new PoLinearValueLegend(SbVec2f(-0.98f, -0.98f), SbVec2f(-0.65f, 0.98f), PoLinearValueLegend::ALL_VALUES)};
};

}  // namespace

TEST_F(LegendTest, ClipLevelsGiveOneBoxPerIntervalAndNoneForTheRepeatedLastValue)
{
    const float values[] = {0, 5, 100};
    const SbColor colors[] = {SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
    mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, 3, values, colors);
    SetLevels({5, 13.5f, 25, 36.8f, 50, 60.7f, 75, 90, 100, 100});

    const auto boxes = Boxes();
    // Ten values make nine neighbouring pairs; the pair 100, 100 has no height, which leaves
    // eight.
    ASSERT_EQ(boxes.size(), 8u);
    float total = 0;
    for (const Box& box : boxes) {
        EXPECT_GT(box.top, box.bottom);
        total += box.top - box.bottom;
    }
    EXPECT_LT(boxes.front().bottom, boxes.back().bottom) << "lowest values at the bottom";
    // Heights are proportional to the values: the top box spans 90 to 100, 10 out of the whole
    // range 100 - 5 = 95.
    EXPECT_NEAR((boxes.back().top - boxes.back().bottom) / total, 10.0f / 95.0f, 1e-4f);
    EXPECT_EQ(boxes.front().color, SbColor(0, 1, 0)) << "a box has the colour of its lower value";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ClipLevels(%)", "5.0", "13.5", "25.0", "36.8", "50.0", "60.7",
                                                 "75.0", "90.0", "100.0"}));
}

TEST_F(LegendTest, DecibelLevelsAndATitleChangeFollowWithoutAnExplicitRebuild)
{
    SetLevels({5, 100});
    // Reading the texts here makes the legend build once with the title and two labels, so the
    // checks below can pass only if it rebuilds.
    EXPECT_EQ(Texts().size(), 3u);
    legend->titleString = "Level (dB)";
    SetLevels({-80, -70, -60, -50, -40, -30, -20, -10, 0, 0});

    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "Level (dB)");
    EXPECT_EQ(texts[1], "-80.0");
    EXPECT_EQ(texts.back(), "0.0");
    EXPECT_EQ(Boxes().size(), 8u);
}

TEST_F(LegendTest, EqualValuesGiveLabelsButNoBoxesAndNoInvalidCoordinates)
{
    for (const auto& values : {std::vector<float>{50, 50}, std::vector<float>{50}, std::vector<float>{}}) {
        SetLevels(values);
        EXPECT_TRUE(Boxes().empty());
        for (SoCoordinate3* coordinates : SceneQuery::All<SoCoordinate3>(*legend)) {
            for (int i = 0; i < coordinates->point.getNum(); ++i) {
                // These lists have no span between lowest and highest value, so a position divided
                // by that span would be NaN or infinite.
                EXPECT_TRUE(std::isfinite(coordinates->point[i][1]));
            }
        }
        // The pair 50, 50 shares one label, so with the title there are two texts; the empty list
        // leaves the title alone.
        EXPECT_EQ(Texts().size(), values.empty() ? 1u : 2u);
    }
    legend->titleVisibility = PoBase::VISIBILITY_OFF;
    EXPECT_TRUE(Texts().empty());
}

TEST_F(LegendTest, BackgroundAndBorderTakeTheirPartSettingsAndTheLegendHoldsNoCamera)
{
    EXPECT_TRUE(legend->set("backgroundApp.material", "diffuseColor 0.3 0.3 0.3"));
    EXPECT_TRUE(legend->set("backgroundBorderApp.material", "diffuseColor 1 0 0"));
    // FALSE asks for the part without creating it, so a null here would mean that set() had not
    // made it.
    auto* background = static_cast<SoMaterial*>(legend->getPart("backgroundApp.material", FALSE));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->diffuseColor[0], SbColor(0.3f, 0.3f, 0.3f));

    const auto* outline = Outline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->point[0][0], -0.98f);
    EXPECT_EQ(outline->point[2][1], 0.98f);
    EXPECT_TRUE(SceneQuery::All<SoCamera>(*legend).empty());
}
