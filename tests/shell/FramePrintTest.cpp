#include "dib/DibApi.h"
#include "shell/PrintDialogError.h"
#include "shell/ShellHarness.h"
#include "shell/ViewKindRows.h"

#include "support/ScriptedPrintDialog.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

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

    void OpenDocument() { docTemplate->OpenDocumentFile(nullptr); }

    bool CanPrint()
    {
        CCmdUI print(ID_FILE_PRINT);
        print.DoUpdate(frame, TRUE);
        return print.IsEnabled() != FALSE;
    }

    std::string Printed() const
    {
        QFile file(QString::fromStdString(printDialog.pdfPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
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
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(printDialog.printDialogs, 0);
    OpenDocument();
    EXPECT_TRUE(CanPrint());
}

TEST_F(FramePrint, EachCopyIsOneJobNamedByTheProgram)
{
    OpenDocument();
    printDialog.choice = PrintChoice{3, false};
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    const std::string pdf = Printed();
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos) << "the printer prints one copy per job";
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
    for (const bool selection : {true, false}) {
        printDialog.choice = PrintChoice{1, selection};
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_FALSE(Printed().empty()) << "selection " << selection;
        QFile::remove(QString::fromStdString(printDialog.pdfPath));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FramePrint, AFailedCopyIsReportedOnceAndEndsTheCommand)
{
    OpenDocument();
    printDialog.pdfPath = folder.Path() + "/missing/print.pdf";
    printDialog.choice = PrintChoice{3, false};
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, DIBErrorText(DIB_ERROR_PRINT_START));
    EXPECT_FALSE(frame->IsPrinting());
    EXPECT_TRUE(frame->Widget()->isEnabled());
}

TEST_F(FramePrint, CancelShowsNothingAndAFailedDialogItsError)
{
    OpenDocument();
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
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    EXPECT_EQ(printDialog.setupDialogs, 1);
}
