/*
 * Runs the About box through its modal loop and checks its texts, its link control and the mouse
 * behaviour of that link. A test hands its steps to Run, which builds the dialog and lets a
 * scripted driver call the steps while DoModal is active. Clicks and moves go to the link's
 * widget, and addresses it opens land in the recording shell instead of a browser. The link reacts
 * to the mouse only after a paint has given its text an extent, so the tests grab the widget
 * first.
 */
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "shell/AboutDlg.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedDialogDriver.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class AboutBox : public ::testing::Test {
protected:
    AboutBox() { InstallDialogTemplates(); }
    ~AboutBox() override { DeleteLeftWidgets(); }

    // Runs the box modally with the steps in place of its loop.
    void Run(const std::function<void(CAboutDlg&)>& steps)
    {
        CAboutDlg dialog;
        // The driver has to exist before DoModal starts, because it supplies the steps that run
        // inside the call. The cast holds since the box is the dialog being run.
        ScriptedDialogDriver driver([&](CDialog& live) { steps(static_cast<CAboutDlg&>(live)); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }

    static void Click(CAboutDlg& box, int x, int y)
    {
        QTest::mouseClick(box.m_link.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }

    static void MoveOver(QWidget* widget, int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the cursor can be read on the next
        // line.
        QApplication::sendEvent(widget, &move);
    }

    RecordingShellOpen shell;
};

} // namespace

TEST_F(AboutBox, NamesTheViewerEditionAndLinksToTheMaker)
{
    Run([&](CAboutDlg& box) {
        EXPECT_EQ(box.GetWindowText(), "About Tessarine");
        EXPECT_EQ(box.GetDlgItemText(IDC_ABOUT_EDITION), "Viewer for Windows");
        EXPECT_EQ(box.GetDlgItemText(IDC_ABOUT_LINK), "https://www.quorvane.com");
        EXPECT_EQ(box.m_link.GetURL(), "https://www.quorvane.com");
        EXPECT_EQ(box.CWnd::GetDlgItem(IDC_ABOUT_LINK), static_cast<CWnd*>(&box.m_link)) << "the link control is the link window";
    });
}

TEST_F(AboutBox, AClickOnTheLinkTextOpensTheTargetOnceTheLinkHasBeenDrawn)
{
    Run([&](CAboutDlg& box) {
        Click(box, 2, 2);
        EXPECT_TRUE(shell.opened.empty()) << "before the first paint the text has no extent";

        // Grabbing renders the widget, which counts as its first paint. The same click at (2, 2)
        // that did nothing before now opens the address.
        const QImage drawn = box.m_link.Widget()->grab().toImage();
        Click(box, 2, 2);
        EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://www.quorvane.com"}));

        // Blue text, and an underline: a row of blue below the letters.
        int blue = 0;
        int longestBlueRow = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            int row = 0;
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                const bool isBlue = pixel.blue() > 200 && pixel.red() < 60 && pixel.green() < 60;
                blue += isBlue ? 1 : 0;
                row += isBlue ? 1 : 0;
            }
            // Counts the blue pixels in a row, gaps included, and keeps the highest count.
            longestBlueRow = std::max(longestBlueRow, row);
        }
        EXPECT_GT(blue, 50);
        EXPECT_GT(longestBlueRow, 60) << "the underline runs under the whole text";

        // Two pixels inside the right edge: still on the control, but past the end of the text.
        const int beyondText = box.m_link.Widget()->width() - 2;
        Click(box, beyondText, 2);
        Click(box, 2, box.m_link.Widget()->height() + 5);
        EXPECT_EQ(shell.opened.size(), 1u) << "clicks beside the text open nothing";
    });
}

TEST_F(AboutBox, OnlyWebAddressesAreOpened)
{
    const char* const refused[] = {"file:///etc/passwd", "/usr/bin/xterm", "mailto:support@quorvane.com",
                                   "javascript:alert(1)", "https://", "", "ftp://quorvane.com"};
    Run([&](CAboutDlg& box) {
        // Without this paint the clicks would be ignored for want of a text extent, and the
        // refusals would prove nothing about the targets.
        box.m_link.Widget()->grab();
        for (const char* target : refused) {
            box.m_link.SetURL(target);
            Click(box, 2, 2);
        }
        EXPECT_TRUE(shell.opened.empty());
        // An accepted address at the same point shows that the clicks do arrive, so the empty list
        // above comes from the targets.
        box.m_link.SetURL("http://quorvane.com/viewer");
        Click(box, 2, 2);
        EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://quorvane.com/viewer"}));
    });
}

TEST_F(AboutBox, TheCursorIsAHandOverTheTextOnly)
{
    Run([&](CAboutDlg& box) {
        QWidget* link = box.m_link.Widget();
        link->grab();
        MoveOver(link, 3, 3);
        MoveOver(link, 4, 3);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        MoveOver(link, link->width() - 2, 3);
        EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
        // Back over the text first, so that the leave event has a hand cursor to undo.
        MoveOver(link, 4, 3);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor) << "leaving shows the arrow again";
    });
}
