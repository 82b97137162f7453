// The view dialogs as they show: boxes in their place, values visible, texts whole.
#include "acceptance/ProgramSession.h"
#include "support/DialogLayoutFaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Looks at the next modal dialog as the screen draws it, then cancels it.
ProgramSession::Answer LookAt(const std::function<void(QDialog&)>& look)
{
    return {"a look", [look](QWidget& modal) {
                auto* dialog = qobject_cast<QDialog*>(&modal);
                // A modal that is no QDialog gets false before `look` runs, so the calling test's
                // `looked` stays false.
                if (dialog == nullptr) {
                    return false;
                }
                look(*dialog);
                // A failed ASSERT inside `look` returns from that lambda alone, so the dialog is
                // still rejected here and does not stay open.
                dialog->reject();
                return true;
            }};
}

// Each fault becomes a failure of its own that does not end the test: three faults give three
// messages, and the checks after them still run.
void ExpectLaidOutWell(const QDialog& dialog)
{
    for (const std::string& fault : DialogLayoutFaults::Of(dialog)) {
        ADD_FAILURE() << dialog.windowTitle().toStdString() << ": " << fault;
    }
}

// The text must match exactly, a mnemonic ampersand included: "&OK" is not found as "OK". Gives
// nullptr when no button matches.
QPushButton* ButtonNamed(const QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Pixels in a ring `distance` outside the rectangle that are not the dialog's face.
int ForeignPixelsAround(const QImage& picture, const QRect& rect, int distance, QRgb face)
{
    // The ring is one pixel wide. A button at (10, 10) of 80 by 20 pixels has its right edge at 89
    // and its bottom at 29; with distance 3 the ring runs from (7, 7) to (92, 32).
    const QRect ring = rect.adjusted(-distance, -distance, distance, distance);
    int count = 0;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        for (const int y : {ring.top(), ring.bottom()}) {
            count += picture.valid(x, y) && picture.pixel(x, y) != face ? 1 : 0;
        }
    }
    // The columns share their ends with the rows above, so a foreign corner pixel counts twice.
    // That does not matter to a caller that expects 0.
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (const int x : {ring.left(), ring.right()}) {
            count += picture.valid(x, y) && picture.pixel(x, y) != face ? 1 : 0;
        }
    }
    return count;
}

// Counts pixels whose qGray is below 90. Plain red gives 255 * 11 / 32 = 87 and counts as dark,
// plain green gives 127 and does not. Points outside the picture are skipped.
int DarkPixels(const QImage& picture, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            count += picture.valid(x, y) && qGray(picture.pixel(x, y)) < 90 ? 1 : 0;
        }
    }
    return count;
}

class DialogFit : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so no test goes on without
    // a started program.
    void SetUp() override { ASSERT_TRUE(session.Start({TAV_SAMPLE})); }

    ProgramSession session;
};

TEST_F(DialogFit, TimingUnitBoxLeavesOkAndCancelClear)
{
    // The checks sit in a lambda that runs only if the dialog opens. Without this flag a dialog
    // that never came would pass unnoticed.
    bool looked = false;
    session.Expect(LookAt([&](QDialog& dialog) {
        looked = true;
        // Format_RGB32 makes each pixel opaque, so it can be compared directly with the opaque
        // value that QColor::rgb() gives.
        const QImage picture = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb face = dialog.palette().color(QPalette::Window).rgb();
        for (const QString& text : {QString("OK"), QString("Cancel")}) {
            QPushButton* button = ButtonNamed(dialog, text);
            ASSERT_NE(button, nullptr) << text.toStdString();
            EXPECT_EQ(ForeignPixelsAround(picture, button->geometry(), 3, face), 0)
                << "something is drawn over " << text.toStdString();
        }
        ExpectLaidOutWell(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Timing..."}));
    EXPECT_TRUE(looked);
}

TEST_F(DialogFit, ZoomAngleGridBoxShowsItsValue)
{
    bool looked = false;
    session.Expect(LookAt([&](QDialog& dialog) {
        looked = true;
        const auto boxes = dialog.findChildren<QComboBox*>();
        ASSERT_EQ(boxes.size(), 1);
        const QComboBox& grid = *boxes.front();
        // A box can hold a value and still not show it, so the text is checked here and its drawn
        // pixels below.
        EXPECT_FALSE(grid.currentText().isEmpty());
        const QImage picture = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The value's digits, inside what the dialog shows.
        const QRect field =
            DialogLayoutFaults::ComboTextField(grid).translated(grid.geometry().topLeft()) & dialog.rect();
        EXPECT_GT(DarkPixels(picture, field), 5) << "no value to be seen in the grid box";
        ExpectLaidOutWell(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Zoom Angle..."}));
    EXPECT_TRUE(looked);
}

TEST_F(DialogFit, BeamStatisticsParametersShowEveryTextWhole)
{
    bool looked = false;
    // Options > Parameters... depends on the window in front, so the key comes before the menu.
    session.PressKey("F7");
    session.Expect(LookAt([&](QDialog& dialog) {
        looked = true;
        ExpectLaidOutWell(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Parameters..."}));
    EXPECT_TRUE(looked);
}

TEST_F(DialogFit, PowerParametersShowTheConeTextsWholeAlsoAsNumericalAperture)
{
    bool looked = false;
    session.PressKey("F9");
    session.Expect(LookAt([&](QDialog& dialog) {
        looked = true;
        ExpectLaidOutWell(dialog);
        for (QCheckBox* check : dialog.findChildren<QCheckBox*>()) {
            if (check->text() == "Display angle as NA") {
                check->click();
            }
        }
        // The click can change the texts and their lengths, so the layout is checked a second
        // time.
        ExpectLaidOutWell(dialog);
    }));
    ASSERT_TRUE(session.ChooseMenu({"Options", "Parameters..."}));
    EXPECT_TRUE(looked);
}

} // namespace
