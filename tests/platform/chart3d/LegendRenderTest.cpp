#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PbNumericDisplayFormat.h"
#include "chart3d/PoLinearValueLegend.h"
#include "ivf/SceneImageRenderer.h"
#include "platform/chart3d/SceneQuery.h"

#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using SceneQuery::Held;

namespace {

// A light grey pixel: the legend's texts, not its grey background or coloured boxes.
bool IsText(QRgb pixel)
{
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return low > 150 && high - low < 30;
}

// The runs of rows holding text inside the columns [left, right), top to bottom, as (first, last).
std::vector<std::pair<int, int>> TextRows(const QImage& image, int left, int right)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        bool text = false;
        for (int x = left; x < right && !text; ++x) {
            text = IsText(image.pixel(x, y));
        }
        if (text && !inRun) {
            runs.emplace_back(y, y);
        } else if (text) {
            runs.back().second = y;
        }
        inRun = text;
    }
    return runs;
}

// The rightmost column where the legend's red border runs down most of the window.
int BorderRight(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel) > 200 && qGreen(pixel) < 60 ? 1 : 0;
        }
        if (red > image.height() / 2) {
            return x;
        }
    }
    return -1;
}

// The clip legend of the scene views, at the place the views give it, with their levels.
class LegendPicture : public ::testing::Test {
protected:
    LegendPicture()
    {
        PbNumericDisplayFormat format;
        format.setFormat(PbNumericDisplayFormat::FLOAT_FORMAT, 0, 1);
        const std::vector<float> levels{5, 13.5f, 25, 36.8f, 50, 60.7f, 75, 90, 100, 100};
        const std::vector<SbColor> colours(levels.size(), SbColor(0.8f, 0.0f, 0.0f));
        isovalues.setValues(static_cast<std::int32_t>(levels.size()), levels.data());
        mapping.setValues(PbNonLinearDataMapping2::LINEAR_PER_LEVEL, static_cast<std::int32_t>(levels.size()),
                          levels.data(), colours.data());
        legend->titleString = "ClipLevels(%)";
        legend->titleFontSize = 0.25f;
        legend->setFormat(format);
        legend->setDataMapping(&mapping);
        legend->setIsovaluesList(&isovalues);
        legend->set("backgroundApp.material", "diffuseColor 0.3 0.3 0.3");
        legend->set("backgroundBorderApp.material", "diffuseColor 1 0 0");
    }

    SceneQuery::KitClasses kitClasses;
    PbIsovaluesList isovalues;
    PbNonLinearDataMapping2 mapping;
    Held<PoLinearValueLegend> legend{
        new PoLinearValueLegend(SbVec2f(-0.98f, -0.98f), SbVec2f(-0.65f, 0.98f), PoLinearValueLegend::ALL_VALUES)};
};

// Alone in a window, at small and large window sizes: the title stands whole above the highest
// label, and both read with capitals 9 pixels tall.
TEST_F(LegendPicture, TitleStandsAboveTheLabelsAndEveryTextReads)
{
    for (const QSize size : {QSize(300, 250), QSize(1000, 800)}) {
        const QImage image = RenderSceneToImage(*legend, size, SbColor(0, 0, 0));
        if (image.isNull()) {
            GTEST_SKIP() << "no offscreen GL context";
        }
        const auto rows = TextRows(image, 0, size.width());
        ASSERT_GE(rows.size(), 2u) << size.width();
        const auto& title = rows[0];
        const auto& highest = rows[1];
        EXPECT_GE(title.second - title.first + 1, 9) << "title at " << size.width();
        EXPECT_GE(highest.second - highest.first + 1, 9) << "label at " << size.width();
        EXPECT_LT(title.second, highest.first) << size.width();
        // Nothing of the title is cut at the window's left edge: its first column is inside the border.
        EXPECT_TRUE(TextRows(image, 0, 4).empty()) << size.width();
    }
}

// In windows too narrow for the labels beside the boxes, the legend widens until its border
// holds them; in a wide window it keeps its place.
TEST_F(LegendPicture, BorderHoldsTheLabelsAtEveryWindowSize)
{
    for (const QSize size : {QSize(200, 250), QSize(300, 250), QSize(1000, 800)}) {
        const QImage image = RenderSceneToImage(*legend, size, SbColor(0, 0, 0));
        if (image.isNull()) {
            GTEST_SKIP() << "no offscreen GL context";
        }
        const int border = BorderRight(image);
        ASSERT_GT(border, 0) << size.width();
        // The title may run past the border; nothing below it may.
        const auto rows = TextRows(image, 0, size.width());
        ASSERT_GE(rows.size(), 2u) << size.width();
        const QImage belowTitle = image.copy(0, rows[0].second + 1, size.width(), size.height());
        EXPECT_TRUE(TextRows(belowTitle, border + 1, size.width()).empty()) << size.width();
    }
    const QImage wide = RenderSceneToImage(*legend, QSize(1000, 800), SbColor(0, 0, 0));
    EXPECT_NEAR(BorderRight(wide), 0.175 * 1000, 2);
}

}  // namespace
