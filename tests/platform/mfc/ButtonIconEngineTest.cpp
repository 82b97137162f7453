#include "mfc/ButtonIconEngine.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr QSize kGrid(ButtonIconEngine::kGridWidth, ButtonIconEngine::kGridHeight);

// Two thin coloured strokes on the grid: detail that an enlarged picture shows blocky.
QString WrittenSvg(const TemporaryFolder& folder)
{
    const QString path = QString::fromStdString(folder.Path() + "/button.svg");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15" viewBox="0 0 16 15">)"
               R"(<path d="M1 1 L15 14" stroke="#c03020" stroke-width="1.3"/>)"
               R"(<circle cx="8" cy="7" r="5" fill="none" stroke="#2050c0" stroke-width="0.7"/></svg>)");
    return path;
}

// Each picture is drawn at the size it is asked for, at every whole ratio: an SVG and the letters
// of a button without one (or with one that does not render).
TEST(ButtonIconEngine, DrawsThePictureAtEveryWholeMultipleOfTheGrid)
{
    const TemporaryFolder folder;
    const struct {
        const char* name;
        QString svgPath;
    } rows[] = {{"svg", WrittenSvg(folder)}, {"letters", QString()}, {"missing svg", QStringLiteral(":/none.svg")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QIcon icon = ButtonIconEngine::Icon(row.svgPath, QStringLiteral("Zoom Angle"));
        ASSERT_FALSE(icon.isNull());
        const QImage once = icon.pixmap(kGrid).toImage();
        ASSERT_EQ(once.size(), kGrid);
        for (const int ratio : {2, 3, 4}) {
            const QImage larger = icon.pixmap(kGrid * ratio).toImage();
            ASSERT_EQ(larger.size(), kGrid * ratio);
            EXPECT_NE(larger, once.scaled(larger.size())) << ratio << " times the grid is drawn, not enlarged";
            const QImage greyed = icon.pixmap(kGrid * ratio, QIcon::Disabled).toImage();
            EXPECT_EQ(greyed.size(), larger.size());
            EXPECT_NE(greyed, larger) << "greyed when disabled";
        }
    }
}

} // namespace
