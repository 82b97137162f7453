/*
 * Prints from the main frame into a PDF file and compares the pages with the windows they should
 * show. The fixture registers one view kind, and a scripted print dialog supplies the copies, the
 * selection choice and the output path. Tests send the print command to the frame as a menu would,
 * then render the PDF and compare width-to-height ratios, since the page scales the picture.
 * Cancelled, failed and setup dialogs are covered through the same command route.
 */
#include "dib/DibApi.h"
#include "dib/WindowGrab.h"
#include "mfc/CMDIChildWnd.h"
#include "shell/PrintDialogError.h"
#include "shell/ShellHarness.h"
#include "shell/ViewKindRows.h"

#include "support/PdfPages.h"
#include "support/ScriptedPrintDialog.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Fine enough that a pixel more or less changes the proportions of a page by under 2 %.
constexpr int kDotsPerInch = 72;

class FramePrint : public ::testing::Test, protected ViewHarness {
protected:
    FramePrint()
    {
        frame = MakeMainFrame<TestFrame>();
        const auto row = std::find_if(kViewKindRows.begin(), kViewKindRows.end(),
                                      [](const ViewKindRow& r) { return r.kind == VIEW_RECTANGULAR; });
        docTemplate = MakeHarnessTemplate<VIEW_RECTANGULAR>(row->templateId);
        app.AddDocTemplate(docTemplate);
        frame->RegisterViewKind(VIEW_RECTANGULAR, docTemplate, &IsViewOfClass<KindView<VIEW_RECTANGULAR>>,
                                row->maxOpen, row->limitMessage);
        printDialog.pdfPath = folder.Path() + "/print.pdf";
    }

    // A null path asks for a new, empty document, so no file is needed.
    void OpenDocument() { docTemplate->OpenDocumentFile(nullptr); }

    bool CanPrint()
    {
        CCmdUI print(ID_FILE_PRINT);
        // The frame's own update handler sets the enabled state, as it does for the menu item.
        print.DoUpdate(frame, TRUE);
        return print.IsEnabled() != FALSE;
    }

    std::string Printed() const
    {
        QFile file(QString::fromStdString(printDialog.pdfPath));
        // A file that cannot be opened gives an empty string, so tests read an empty result as
        // nothing printed.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // The proportions of each printed page; every page must show the same picture.
    std::vector<double> PrintedProportions() const
    {
        std::vector<double> proportions;
        for (const QImage& page : PdfPages(printDialog.pdfPath, kDotsPerInch)) {
            const QRect printed = PrintedArea(page);
            // A blank page counts as 0.0. That avoids dividing by a zero height and fails the
            // comparison with a real window's ratio.
            proportions.push_back(printed.isEmpty() ? 0.0 : double(printed.width()) / printed.height());
        }
        return proportions;
    }

    static double ProportionsOf(QWidget* window, WORD area)
    {
        // Grabs the window by the area code the print should have used, so both sides of the
        // comparison describe the same part.
        const QSize size = GrabWindowArea(window, area).size();
        return double(size.width()) / size.height();
    }

    TemporaryFolder folder;
    ScriptedPrintDialog printDialog;
    TestFrame* frame = nullptr;
    CDocTemplate* docTemplate = nullptr;
};

} // namespace

TEST_F(FramePrint, PrintNeedsADocument)
{
    EXPECT_FALSE(CanPrint());
    // Sent although the command is disabled: the handler must not bring up the dialog either.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(printDialog.printDialogs, 0);
    OpenDocument();
    EXPECT_TRUE(CanPrint());
}

TEST_F(FramePrint, TheCopiesArePagesOfOneJobNamedByTheProgram)
{
    OpenDocument();
    printDialog.choice = PrintChoice{3, false};
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    const std::string pdf = Printed();
    ASSERT_FALSE(pdf.empty());
    const std::vector<double> pages = PrintedProportions();
    ASSERT_EQ(pages.size(), 3u) << "one page per copy, all in the file printed to";
    for (const double proportions : pages) {
        const double expected = ProportionsOf(frame->Widget(), PW_CLIENT);
        // The 2 % margin takes up the rounding to whole pixels at 72 dots per inch.
        EXPECT_NEAR(proportions, expected, expected * 0.02);
    }
    // The PDF holds the title as UTF-16, high byte first, after the mark FE FF. Each ASCII letter
    // is thus a zero byte and the letter: T becomes 00 54.
    std::string title("\xFE\xFF");
    for (const char c : std::string("Tessarine Viewer")) {
        title += {'\0', c};
    }
    EXPECT_NE(pdf.find("/Title (" + title + ")"), std::string::npos) << "the job's name is its title";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(frame->IsPrinting());
}

TEST_F(FramePrint, TheSelectionPrintsTheActiveChildWholeAndElseTheMainClientArea)
{
    OpenDocument();
    QWidget* child = frame->MDIGetActive()->Widget();
    // Four times as wide as high, so that a page showing the main window instead would stand out
    // by its ratio.
    child->resize(480, 120);
    for (const bool selection : {true, false}) {
        printDialog.choice = PrintChoice{1, selection};
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        const double expected = selection ? ProportionsOf(child, PW_WINDOW) : ProportionsOf(frame->Widget(), PW_CLIENT);
        const std::vector<double> pages = PrintedProportions();
        ASSERT_EQ(pages.size(), 1u) << "selection " << selection;
        EXPECT_NEAR(pages[0], expected, expected * 0.02) << "selection " << selection;
        // Removes the page of this pass, so the next one cannot pass on an old file.
        QFile::remove(QString::fromStdString(printDialog.pdfPath));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FramePrint, AFailedCopyIsReportedOnceAndEndsTheCommand)
{
    OpenDocument();
    // The folder in this path does not exist, so the print job cannot start.
    printDialog.pdfPath = folder.Path() + "/missing/print.pdf";
    printDialog.choice = PrintChoice{3, false};
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // Three copies were asked for, but the first failure ends the loop, so one box appears and not
    // three.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, DIBErrorText(DIB_ERROR_PRINT_START));
    EXPECT_FALSE(frame->IsPrinting());
    EXPECT_TRUE(frame->Widget()->isEnabled());
}

TEST_F(FramePrint, CancelShowsNothingAndAFailedDialogItsError)
{
    OpenDocument();
    // An empty choice stands for a dialog that returned without OK. The extended error then tells
    // a plain cancel, which stays silent, from a failure, which is reported.
    printDialog.choice.reset();
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(Printed().empty());
    printDialog.extendedError = 0x1008;
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Printer Dialog returned Error # = 4104\nNo default printer");
    EXPECT_EQ(boxes.shown[0].caption, "Tessarine Viewer");
}

TEST_F(FramePrint, TheErrorTextAddsTheMeaningOfKnownCodesOnly)
{
    // The code is shown in decimal, so 0x100C reads 4108. A code without a known meaning, such as
    // 0x100D, gets the first line alone.
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {0x0001, "Printer Dialog returned Error # = 1\nStructure size invalid"},
        {0x000B, "Printer Dialog returned Error # = 11\nNo hook function"},
        {0x1001, "Printer Dialog returned Error # = 4097\nSetup failure"},
        {0x100C, "Printer Dialog returned Error # = 4108\nDefault different failure"},
        {0x000C, "Printer Dialog returned Error # = 12"},
        {0x100D, "Printer Dialog returned Error # = 4109"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintDialogErrorText(c.code), c.text);
    }
}

TEST_F(FramePrint, PrintSetupRunsTheSetupDialogOnTheSamePrinter)
{
    // No document is open here: setup works without one, unlike printing.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    EXPECT_EQ(printDialog.setupDialogs, 1);
}
