#include "services/LongLineElision.h"
#include "services/MessageBoxService.h"
#include "support/ScriptedMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clicks `button` of the modal box as soon as it is open.
void ClickWhenOpen(QMessageBox::StandardButton button)
{
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box is open yet, so the function queues itself again until one is. This lets a caller
        // arm the click before ShowMessageBox runs.
        if (box == nullptr) {
            ClickWhenOpen(button);
            return;
        }
        box->button(button)->click();
    });
}

} // namespace

TEST(MessageBoxService, QtBoxAnswersWithTheButtonsOfItsStyleAndKeepsTimersRunning)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    // The click is armed only after 50 ms, which leaves the 1 ms timer time to tick while the box
    // is open.
    QTimer::singleShot(50, [] { ClickWhenOpen(QMessageBox::No); });
    EXPECT_EQ(ShowMessageBox("Save changes?", "Tessarine Viewer", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_GT(ticks, 0);

    ClickWhenOpen(QMessageBox::Ok);
    EXPECT_EQ(ShowMessageBox("Done", "Tessarine Viewer", MB_OK), IDOK);
}

TEST(MessageBoxService, ScriptedBoxRecordsAndAnswersForItsScopeOnly)
{
    {
        ScriptedMessageBox boxes;
        boxes.answers = {IDYES};
        EXPECT_EQ(ShowMessageBox("Retry?", "Stage", MB_YESNO), IDYES);
        // The single scripted answer is used up by the first box, yet an MB_OK box still answers
        // IDOK and is recorded as the second one shown.
        EXPECT_EQ(ShowMessageBox("Fine", "Stage", MB_OK), IDOK);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text, "Retry?");
        EXPECT_EQ(boxes.shown[0].style, MB_YESNO);
    }
    ClickWhenOpen(QMessageBox::Ok);
    EXPECT_EQ(ShowMessageBox("Back to Qt", "Tessarine Viewer", MB_OK), IDOK);
}

TEST(MessageBoxService, LongLinesLoseTheirMiddleAndShortOnesStayWhole)
{
    const QFontMetrics metrics(QApplication::font());
    const QString longPath = "/data/" + QString(4200, 'd') + "/scan.kvd";
    const QString text = "Unable to write to " + longPath + ", the disk is full.\nSecond line";
    const QString shown = ElideLongLines(text, metrics, 300, 4);
    const QStringList lines = shown.split('\n');
    ASSERT_EQ(lines.size(), 2);
    // The limit is the product of the last two arguments: 300 pixels times 4 gives 1200 for one
    // line.
    EXPECT_LE(metrics.horizontalAdvance(lines[0]), 1200);
    EXPECT_TRUE(lines[0].startsWith("Unable to write to /data/")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("scan.kvd, the disk is full.")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "Second line");
    // Both lines fit, the second having 40 characters, so the text comes back unchanged.
    EXPECT_EQ(ElideLongLines("Disk full.\n" + longPath.left(40), metrics, 300, 4), "Disk full.\n" + longPath.left(40));
}
