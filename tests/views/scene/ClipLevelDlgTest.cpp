/*
 * Drives the clip level dialog as a user would and checks what it writes back to the caller's
 * arrays. Run opens the modal dialog on the fixture's arrays and hands it to a script of steps,
 * which must close it; afterwards the count is read back, while levels and colours have been
 * changed in place or left alone. Message boxes and the colour dialog are scripted too, so
 * refusals and questions can be checked after the run.
 */
#include "mfc/CWinApp.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ScriptedMessageBox.h"
#include "views/scene/ClipLevelDlg.h"
#include "views/scene/ClipLevelText.h"
#include "support/TestPicture.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Levels are tenths of a percent, highest first: 607 is shown as 60.7%. Each level belongs to the
// colour at the same index below, so the two arrays must stay in step.
constexpr std::array<std::uint16_t, 9> kDefaultLevels{1000, 900, 750, 607, 500, 368, 250, 135, 50};
// COLORREF keeps red in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr std::array<COLORREF, 9> kDefaultColors{0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF80, 0x00A400,
                                                 0xFF0000, 0xFF3C9D, 0xC600C6, 0x5E005E};

std::vector<std::string> Texts(CClipLevelList& list)
{
    std::vector<std::string> texts;
    for (int index = 0; index < list.GetCount(); ++index) {
        texts.push_back(list.GetText(index));
    }
    return texts;
}

// The caller's arrays and a dialog driven by a script.
class ClipLevelDialog : public ::testing::Test {
protected:
    ClipLevelDialog()
    {
        InstallDialogTemplates();
        // The arrays have room for the full capacity, and the defaults fill the first nine places;
        // the rest stay 0.
        std::copy(kDefaultLevels.begin(), kDefaultLevels.end(), levels.begin());
        std::copy(kDefaultColors.begin(), kDefaultColors.end(), colors.begin());
    }
    ~ClipLevelDialog() override { DeleteLeftWidgets(); }

    INT_PTR Run(const std::function<void(CClipLevelDlg&)>& steps, std::uint16_t count = 9)
    {
        CClipLevelDlg dialog;
        dialog.m_levelCount = count;
        dialog.m_pLevels = levels.data();
        dialog.m_pColors = colors.data();
        dialog.m_caption = "ClipLevels for 2D Plot";
        // DoModal returns after the dialog has closed, so the script must be in place before the
        // call.
        ScriptedDialogDriver driver([&](CDialog& open) {
            // The cast holds because the dialog that Run opens is a CClipLevelDlg; a script for
            // another dialog could not use it.
            CClipLevelDlg& clip = static_cast<CClipLevelDlg&>(open);
            caption = clip.Widget()->windowTitle().toStdString();
            steps(clip);
        });
        const INT_PTR result = dialog.DoModal();
        // The dialog keeps the count in its own member, so it has to be copied out before the
        // dialog goes out of scope.
        levelCount = dialog.m_levelCount;
        return result;
    }

    static void Add(CClipLevelDlg& dialog, const char* text)
    {
        dialog.SetDlgItemText(IDC_CLIP_LEVEL, text);
        dialog.GetDlgItem(IDC_CLIP_ADD)->Click();
    }
    static void Delete(CClipLevelDlg& dialog) { dialog.GetDlgItem(IDC_CLIP_DELETE)->Click(); }
    static void Ok(CClipLevelDlg& dialog) { dialog.GetDlgItem(IDOK)->Click(); }

    std::array<std::uint16_t, CClipLevelList::kCapacity> levels{};
    std::array<COLORREF, CClipLevelList::kCapacity> colors{};
    std::uint16_t levelCount = 0;
    std::string caption;
    ScriptedMessageBox boxes;
    ScriptedColorDialog colorDialog;
};

TEST_F(ClipLevelDialog, OpensWithTheCallersLevelsHighestFirst)
{
    std::vector<std::string> shown;
    Run([&](CClipLevelDlg& dialog) {
        shown = Texts(dialog.LevelList());
        EXPECT_EQ(dialog.LevelList().GetLevelColor(8), 0x5E005Eu);
        // Index 9 is one past the last of nine levels. The answer 0xFFFFFFFF cannot be mistaken
        // for a colour, as those leave the top byte 0.
        EXPECT_EQ(dialog.LevelList().GetLevelColor(9), 0xFFFFFFFFu);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, "ClipLevels for 2D Plot");
    EXPECT_EQ(shown, (std::vector<std::string>{"100.0%", "90.0%", "75.0%", "60.7%", "50.0%", "36.8%", "25.0%",
                                               "13.5%", "5.0%"}));
}

TEST_F(ClipLevelDialog, AddsInDescendingOrderWithTheCurrentColourAndRefusesBadLevels)
{
    colorDialog.answers = {0x123456};
    Run([&](CClipLevelDlg& dialog) {
        const RECT swatch = dialog.SwatchRect();
        // Two pixels inside the corner hits the swatch, which opens the colour dialog; the
        // scripted answer becomes the current colour for the levels added next.
        dialog.SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(static_cast<WORD>(swatch.left + 2), static_cast<WORD>(swatch.top + 2)));
        EXPECT_EQ(dialog.CurrentColor(), 0x123456u);
        // The first three entries are accepted, with or without a percent sign, and bring nine
        // levels to twelve; 1 is stored as 10. The other seven are refused with one box each, in
        // this order. "050" counts as a duplicate because the value is compared and not the typed
        // text.
        for (const char* typed : {"7.5%", "95", "1", "100.0", "0.5", "100.1", "7.25", "", "50.0", "050"}) {
            Add(dialog, typed);
        }
        Ok(dialog);
    });
    ASSERT_EQ(levelCount, 12);
    const std::vector<std::uint16_t> stored(levels.begin(), levels.begin() + levelCount);
    EXPECT_EQ(stored, (std::vector<std::uint16_t>{1000, 950, 900, 750, 607, 500, 368, 250, 135, 75, 50, 10}));
    EXPECT_EQ(colors[1], 0x123456u);
    EXPECT_EQ(colors[9], 0x123456u);
    EXPECT_EQ(colors[11], 0x123456u);
    // The 5.0% level moved from index 8 to 10, as 95 and 7.5 went in above it, and took its colour
    // along.
    EXPECT_EQ(colors[10], 0x5E005Eu);
    std::vector<std::string> texts;
    for (const auto& box : boxes.shown) {
        texts.push_back(box.caption + ": " + box.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "ERROR: Duplicate ClipLevel Not Allowed",
                         "Procedure error: Clip level must be greater than 1.0 %",
                         "Procedure error: Clip level can not be greater than 100.0 %",
                         "ERROR: Too Many Decimal Places",
                         "ERROR: No Clip Level",
                         "ERROR: Duplicate ClipLevel Not Allowed",
                         "ERROR: Duplicate ClipLevel Not Allowed",
                     }));
}

TEST_F(ClipLevelDialog, DeletesAtBothEndsButNeverTheFullLevel)
{
    // Every box takes an answer, the refusals too.
    boxes.answers = {IDOK, IDOK, IDYES, IDNO, IDYES};
    std::vector<std::string> left;
    Run([&](CClipLevelDlg& dialog) {
        CClipLevelList& list = dialog.LevelList();
        Delete(dialog);
        list.SetCurSel(0);
        Delete(dialog);
        list.SetCurSel(8);
        Delete(dialog);
        list.SetCurSel(1);
        Delete(dialog);
        list.SetCurSel(1);
        Delete(dialog);
        left = Texts(list);
        Ok(dialog);
    });
    ASSERT_EQ(boxes.shown.size(), 5u);
    EXPECT_EQ(boxes.shown[0].text, "No ClipLevel Selected");
    EXPECT_EQ(boxes.shown[1].text, "You are not allowed to delete the 100% ClipLevel");
    EXPECT_EQ(boxes.shown[2].text, "Delete 5.0% ClipLevel");
    EXPECT_EQ(boxes.shown[2].caption, "Delete ClipLevel");
    EXPECT_EQ(boxes.shown[2].style & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(boxes.shown[3].text, "Delete 90.0% ClipLevel");
    EXPECT_EQ(left, (std::vector<std::string>{"100.0%", "75.0%", "60.7%", "50.0%", "36.8%", "25.0%", "13.5%"}));
    EXPECT_EQ(levelCount, 7);
    EXPECT_EQ(levels[1], 750);
    // The colours moved up with their levels: index 1 now holds the one that belonged to 75.0%,
    // and index 6 that of 13.5%.
    EXPECT_EQ(colors[1], 0x00FFFFu);
    EXPECT_EQ(colors[6], 0xC600C6u);
}

TEST_F(ClipLevelDialog, CancelWritesNothing)
{
    const auto levelsBefore = levels;
    const auto colorsBefore = colors;
    boxes.answers = {IDYES};
    const INT_PTR result = Run([&](CClipLevelDlg& dialog) {
        Add(dialog, "42");
        // The new 42.0% goes in below 50.0%, so index 3 is still 60.7%. Both edits change the open
        // list, and cancelling has to leave the caller's arrays as they were.
        dialog.LevelList().SetCurSel(3);
        Delete(dialog);
        dialog.GetDlgItem(IDCANCEL)->Click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(levelCount, 9);
    EXPECT_EQ(levels, levelsBefore);
    EXPECT_EQ(colors, colorsBefore);
}

TEST_F(ClipLevelDialog, HoldsAtMostSixtyFourLevels)
{
    for (std::size_t index = 0; index < levels.size(); ++index) {
        // Gives 64 distinct levels from 1000 down to 370, so the list is full before anything is
        // added.
        levels[index] = static_cast<std::uint16_t>(1000 - index * 10);
    }
    // A count from a damaged file is cut to what the arrays hold.
    Run([&](CClipLevelDlg& dialog) {
        EXPECT_EQ(dialog.LevelList().GetCount(), 64);
        // 1.5 is in range and not a duplicate, so the full list is what gets it refused. The
        // direct InsertLevel call after it answers -1 without a box, which is why one box is
        // expected in the end.
        Add(dialog, "1.5");
        EXPECT_EQ(dialog.LevelList().GetCount(), 64);
        EXPECT_EQ(dialog.LevelList().InsertLevel("1.5%", 0), -1);
        Ok(dialog);
    }, 70);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "No more than 64 ClipLevels Allowed");
    EXPECT_EQ(levelCount, 64);
}

TEST_F(ClipLevelDialog, ListOperationsAnswerBadIndexesAndDuplicates)
{
    Run([&](CClipLevelDlg& dialog) {
        CClipLevelList& list = dialog.LevelList();
        EXPECT_EQ(list.InsertLevel("60.7%", 0), -1);
        // InsertLevel returns the index where the level landed, or -1. The list takes 0.1%, which
        // the dialog's Add would refuse: the lower limit is checked in the dialog and not here.
        EXPECT_EQ(list.InsertLevel("99.9%", 0x10), 1);
        EXPECT_EQ(list.InsertLevel("0.1%", 0x20), 10);
        EXPECT_EQ(list.GetLevelColor(1), 0x10u);
        EXPECT_EQ(list.GetLevelColor(2), 0x0000FFu);
        // Eleven levels have indexes 0 to 10, so 11 is just past the end. A successful delete
        // returns how many are left, 10. The list lets the 100% level go; protecting it is up to
        // the dialog.
        EXPECT_EQ(list.DeleteLevel(11), -1);
        EXPECT_EQ(list.DeleteLevel(-1), -1);
        EXPECT_EQ(list.DeleteLevel(0), 10);
        EXPECT_EQ(list.GetLevelColor(0), 0x10u);
        EXPECT_EQ(list.GetLevelColor(9), 0x20u);
        dialog.EndDialog(IDCANCEL);
    });
}

// A click on a row's swatch changes its colour; a click beside it only selects; both tell the
// dialog, which takes the row into its entry box and current colour.
TEST_F(ClipLevelDialog, ClicksOnTheListHitSwatchesAndRows)
{
    // The first colour is for the click on row 2. The empty answer stands for a cancelled colour
    // dialog, after which row 5 must keep its colour.
    colorDialog.answers = {0xABCDEF, std::nullopt};
    Run([&](CClipLevelDlg& dialog) {
        CClipLevelList& list = dialog.LevelList();
        RECT row{};
        ASSERT_NE(list.GetItemRect(2, &row), LB_ERR);
        const auto click = [&](LONG x, LONG y) {
            list.SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
        };
        click(row.left + 3, row.top + 3);
        EXPECT_EQ(list.GetCurSel(), 2);
        EXPECT_EQ(list.GetLevelColor(2), 0xABCDEFu);
        EXPECT_EQ(dialog.CurrentColor(), 0xABCDEFu);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_CLIP_LEVEL), "75.0%");

        ASSERT_NE(list.GetItemRect(4, &row), LB_ERR);
        // Near the right edge the click misses the swatch, so the number of colour dialogs asked
        // for stays at one.
        click(row.right - 3, row.top + 3);
        EXPECT_EQ(list.GetCurSel(), 4);
        EXPECT_EQ(dialog.CurrentColor(), 0x00A400u);
        EXPECT_EQ(colorDialog.requests.size(), 1u);

        ASSERT_NE(list.GetItemRect(5, &row), LB_ERR);
        click(row.left + 1, row.bottom - 2);
        EXPECT_EQ(list.GetLevelColor(5), 0xFF0000u);
        EXPECT_EQ(list.GetCurSel(), 5);
        EXPECT_EQ(colorDialog.requests.back().initial.value_or(0), 0xFF0000u);
        dialog.EndDialog(IDCANCEL);
    });
}

// What the user sees: the swatch column, the selected row inverted, the current colour under the
// entry box.
TEST_F(ClipLevelDialog, PicturesTheListAndTheSwatch)
{
    QImage picture;
    Run([&](CClipLevelDlg& dialog) {
        // Setting the selection from code sends no notice to the dialog, so the current colour
        // stays white although row 2 is selected; the swatch check below relies on that.
        dialog.LevelList().SetCurSel(2);
        dialog.Widget()->show();
        picture = dialog.Widget()->grab().toImage();
        PictureFolder().Save(picture, "clip-levels-dialog.png");
        RECT row{};
        dialog.LevelList().GetItemRect(1, &row);
        // Item rectangles are relative to the list and the picture to the dialog, so the list's
        // position has to be added.
        const QPoint listOrigin = dialog.LevelList().Widget()->pos();
        EXPECT_EQ(picture.pixelColor(listOrigin + QPoint(row.left + 6, row.top + 6)), QColor(255, 0, 0));
        dialog.LevelList().GetItemRect(2, &row);
        EXPECT_EQ(picture.pixelColor(listOrigin + QPoint(row.right - 3, row.top + 3)), QColor(0, 0, 0));
        const RECT swatch = dialog.SwatchRect();
        EXPECT_EQ(picture.pixelColor(swatch.left + 4, swatch.top + 4), QColor(255, 255, 255));
        // The swatch's left column is its black frame; four pixels further in lies the colour.
        EXPECT_EQ(picture.pixelColor(swatch.left, swatch.top + 4), QColor(0, 0, 0));
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
