// Texts as a user meets them: a scale's labels at one step, numbers in a table whole, the Notes
// window's Undo and Redo around a refused character.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"
#include "support/KeyboardText.h"
#include "mfc/StringTable.h"
#include "views/common/ViewKind.h"

#include <QHeaderView>
#include <QImage>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>
#include <map>
#include <vector>
#include <gtest/gtest.h>

namespace {

QRgb MostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

int InkIn(const QImage& image, int y, QRgb background)
{
    int ink = 0;
    for (int x = 0; x < image.width(); ++x) {
        ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
}

// The centres of the texts in the lowest row of texts, below the plot's bottom line: runs of
// columns with ink, closer than a label's gap counted as one text.
std::vector<int> LowestTextCentres(const QImage& image)
{
    const QRgb background = MostCommonColour(image);
    int bottom = image.height() - 1;
    while (bottom > 0 && InkIn(image, bottom, background) == 0) {
        --bottom;
    }
    int top = bottom;
    while (top > 0 && InkIn(image, top - 1, background) > 0 && InkIn(image, top - 1, background) < image.width() / 2) {
        --top;
    }
    constexpr int kLabelGap = 4;
    std::vector<int> centres;
    int runStart = -1;
    int runEnd = -1;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y) {
            ink = image.pixel(x, y) != background;
        }
        if (!ink) {
            continue;
        }
        if (runStart >= 0 && x - runEnd >= kLabelGap) {
            centres.push_back((runStart + runEnd) / 2);
            runStart = -1;
        }
        runStart = runStart < 0 ? x : runStart;
        runEnd = x;
    }
    if (runStart >= 0) {
        centres.push_back((runStart + runEnd) / 2);
    }
    return centres;
}

// The cells of the table that show cut ("15…"): the text as its column draws it, between the
// item's margins and past its image, against the whole text.
std::vector<std::string> CutCells(const QTreeView& table)
{
    std::vector<std::string> cut;
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const QFontMetrics metrics(table.font());
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        for (int column = 0; column < table.model()->columnCount(); ++column) {
            const QModelIndex cell = table.model()->index(row, column);
            const QString text = cell.data().toString();
            const bool image = cell.data(Qt::DecorationRole).isValid();
            const int room = table.header()->sectionSize(column) - 2 * margin -
                             (image ? table.iconSize().width() + 2 * margin : 0);
            if (metrics.elidedText(text, Qt::ElideRight, room) != text) {
                cut.push_back(text.toStdString() + " in column " + std::to_string(column));
            }
        }
    }
    return cut;
}

bool ShowsValues(const QTreeView* table)
{
    return table != nullptr && table->model()->rowCount() > 0 && table->model()->columnCount() > 1 &&
           !table->model()->index(0, 1).data().toString().isEmpty();
}

} // namespace

// A new Beam Statistics window opens with the rows and statistics an earlier window left in the
// profile, each column as wide as its heading; after Recompute takes a sample, names and numbers
// wider than their headings show whole.
TEST(TableNumbers, BeamStatisticsShowsEveryNameAndValueWhole)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const std::string section = LoadString(kViewKeyNameBase + VIEW_BEAM_STATISTICS);
    for (const auto& [key, value] : {std::pair{"Display", 0x1F}, {"Width", 0x45}, {"AngleAmplitude", 0x03},
                                     {"NumericAperture", 0x07}}) {
        session.App().WriteProfileInt(section.c_str(), key, value);
    }
    ShowKinds(session, {KindNamed("BeamStatistics")});
    session.PressKey("Ctrl+R");
    const QTreeView* table = nullptr;
    ASSERT_TRUE(session.WaitUntil([&] {
        table = session.Windows().at(0).view->findChild<QTreeView*>();
        return ShowsValues(table);
    })) << "no values shown";
    session.Settle();
    EXPECT_EQ(CutCells(*table), std::vector<std::string>{});
}

TEST(ScaleLabels, TheRectangularAngleScaleReadsAtOneStepFromEndToEndAtEveryWidth)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ASSERT_TRUE(session.ClickWindow(0));
    QWidget* view = session.Windows().at(0).view;
    QMdiSubWindow* frame = nullptr;
    for (QWidget* up = view; frame == nullptr && up != nullptr; up = up->parentWidget()) {
        frame = qobject_cast<QMdiSubWindow*>(up);
    }
    ASSERT_NE(frame, nullptr);
    for (const int width : {460, 540, 620, 700}) {
        frame->resize(width, frame->height());
        // The picture at the new width once it stops changing.
        QImage previous;
        std::vector<int> centres;
        ASSERT_TRUE(session.WaitUntil([&] {
            const QImage shown = session.GrabView(0);
            const bool settled = shown.width() < width && shown == previous;
            previous = shown;
            centres = LowestTextCentres(shown);
            return settled && centres.size() >= 4;
        })) << centres.size() << " angle labels at " << width << " px";
        std::vector<int> steps;
        for (std::size_t i = 1; i < centres.size(); ++i) {
            steps.push_back(centres[i] - centres[i - 1]);
        }
        // The ends join where they fit, so the first and last steps may be shorter.
        const auto [narrowest, widest] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
        EXPECT_LE(*widest - *narrowest, 2) << "labels from " << centres.front() << " to " << centres.back()
                                           << " in a window of " << width << " px, steps " << *narrowest << " to "
                                           << *widest;
        EXPECT_LE(std::max(steps.front(), steps.back()), *widest + 1);
        EXPECT_GT(centres.back() - centres.front(), width / 2) << "the scale is labelled from end to end";
    }
}

TEST(NotesUndo, StepsOverARefusedCharacterAsInAnyEditor)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ShowKinds(session, {kViewKinds.back()});
    auto* edit = session.Windows().at(0).view->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    TypeCharacters(edit, QString::fromUtf8("ab\u03b8"));
    session.Settle();
    ASSERT_EQ(edit->toPlainText().toStdString(), "ab");

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    session.Settle();
    EXPECT_EQ(edit->toPlainText().toStdString(), "") << "Undo takes back the typing";
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    session.Settle();
    EXPECT_EQ(edit->toPlainText().toStdString(), "ab") << "Redo brings it again";
    EXPECT_FALSE(edit->document()->isRedoAvailable());
}
