/*
 * Tests the clipboard and print dialog services against Qt itself, and the clipboard also with a
 * fake in its place. Copies go in through Clipboard() and are checked on QApplication's clipboard,
 * which shows whether they really reached the system. Print dialogs block their caller, so the
 * answer is queued on a timer before the dialog is shown.
 */
#include "services/ClipboardService.h"
#include "services/PrintDialogService.h"
#include "support/FakeClipboard.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(QtClipboard, HoldsThePictureAndTextOfOneCopy)
{
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::green);
    Clipboard().Put(ClipboardContent{picture, "Width\t1.5"});
    EXPECT_TRUE(Clipboard().HasPicture());
    // QImage equality compares the pixel format too, and the clipboard may hand the picture back
    // in another one, so it is converted before the comparison.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("Width\t1.5"));

    Clipboard().Put(ClipboardContent{QImage(), "text only"});
    EXPECT_FALSE(Clipboard().HasPicture()) << "a new copy replaces the old picture";
    Clipboard().Put(ClipboardContent{picture, ""});
    EXPECT_TRUE(Clipboard().HasPicture());
    Clipboard().Empty();
    EXPECT_FALSE(Clipboard().HasPicture());
}

TEST(ClipboardSeam, AnInstalledFakeTakesTheCopiesForItsScope)
{
    // Starts from an empty system clipboard; otherwise a picture left by an earlier copy would
    // spoil the checks that nothing got past the fake.
    Clipboard().Empty();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    {
        FakeClipboard fake;
        Clipboard().Put(ClipboardContent{picture, ""});
        EXPECT_TRUE(Clipboard().HasPicture());
        ASSERT_EQ(fake.puts.size(), 1u);
        EXPECT_EQ(fake.puts[0].picture, picture);
        EXPECT_TRUE(QApplication::clipboard()->image().isNull()) << "nothing reached the system clipboard";
    }
    EXPECT_FALSE(Clipboard().HasPicture()) << "the system clipboard is back";
}

// Answers the next modal print dialog as a user would, once it is up.
void AnswerPrintDialog(bool accept)
{
    QTimer::singleShot(10, [accept] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // The dialog may need longer than 10 ms to appear, so the answer is queued again until it
        // is the active modal widget.
        if (dialog == nullptr) {
            AnswerPrintDialog(accept);
            return;
        }
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

TEST(QtPrintDialog, ReadsTheCopiesAndLeavesOneCopyPerJob)
{
    TemporaryFolder folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.Path() + "/out.pdf"));
    // The dialog starts from the printer's 3 copies and is accepted unchanged. The choice then
    // carries the 3, while the printer is set back to 1, so a caller that repeats the job for each
    // copy does not print 3 times 3.
    printer.setCopyCount(3);
    AnswerPrintDialog(true);
    const auto choice = PrintDialogs().ShowPrintDialog(printer);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->copies, 3);
    EXPECT_FALSE(choice->selection);
    EXPECT_EQ(printer.copyCount(), 1);

    AnswerPrintDialog(false);
    // A cancelled dialog gives an empty optional rather than a choice with default values.
    EXPECT_FALSE(PrintDialogs().ShowPrintDialog(printer).has_value());
}

} // namespace
