/*
 * Checks that windows and screen areas are captured as bitmaps, and that those bitmaps are saved,
 * packed and printed with the right bytes. A widget with four coloured quadrants is the usual
 * subject, so a flipped or shifted copy shows at a few sampled pixels. Captures are checked in
 * memory through Image(), then again from the bytes or pages that were written. The printing tests
 * share a fixture holding the window, the printer and a temporary folder; its PrintTo leaves the
 * error code in a field, to be read after the call.
 */
#include "dib/DibApi.h"
#include "dib/PageLayout.h"
#include "support/ScriptedMessageBox.h"
#include "support/PdfPages.h"
#include "support/ScriptedPrintDialog.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Four coloured quadrants, so orientation and row order show in every copy.
class QuadrantWidget : public QWidget {
public:
    explicit QuadrantWidget(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The remainder of each halving goes to the right and bottom quadrants, so odd sizes are
        // covered without a gap: at 37 by 21, w is 18 and h is 10, which leaves a right column 19
        // wide and a bottom row 11 high.
        const int w = width() / 2;
        const int h = height() / 2;
        painter.fillRect(0, 0, w, h, Qt::red);
        painter.fillRect(w, 0, width() - w, h, Qt::green);
        painter.fillRect(0, h, w, height() - h, Qt::blue);
        painter.fillRect(w, h, width() - w, height() - h, Qt::white);
    }
};

// Reads a little-endian number by starting at its highest byte and shifting left: the bytes 25 00
// 00 00 (hex) give 37. The cast to an unsigned byte keeps a char above 0x7F from being
// sign-extended into the upper bits.
std::uint32_t U32At(const QByteArray& bytes, int offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

// A file that cannot be opened gives an empty array and no failure here; the size assertion ahead
// of the U32At calls is what stops them from reading past the end.
QByteArray ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WindowBitmap, SavedFileIsAWindowsBitmapWithTheWindowsSizeAndPixels)
{
    QuadrantWidget window;
    window.resize(37, 21);
    auto dib = CopyWindowToDIB(&window, PW_CLIENT);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->Image().size(), QSize(37, 21));

    TemporaryFolder folder;
    const std::string path = folder.Path() + "/window.bmp";
    ASSERT_EQ(SaveDIB(dib.get(), path), DIB_ERROR_NONE);
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(U32At(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
    // The pixels follow a 14-byte file header and a 40-byte info header: 14 + 40 = 54.
    EXPECT_EQ(U32At(bytes, 10), 54u);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 18), 37u);
    // BMP marks rows stored from the bottom up with a positive height; a top-down file would hold
    // a negative number here.
    EXPECT_EQ(U32At(bytes, 22), 21u) << "bottom-up rows";
    // 37 pixels of 3 bytes make 111, and a BMP row ends on a 4-byte boundary, hence 112. The whole
    // file is 54 + 2352 = 2406 bytes.
    EXPECT_EQ(bytes.size(), 54 + 21 * 112) << "rows of 37 pixels padded to 112 bytes";

    const QImage back(QString::fromStdString(path), "BMP");
    ASSERT_FALSE(back.isNull());
    // QImage equality also compares the pixel format, so the picture read back is converted before
    // the comparison.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), dib->Image());
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(36, 20), QColor(Qt::white));
    DestroyDIB(std::move(dib));
    DestroyDIB(nullptr);
}

// The resolution fields give 96 dpi for each logical pixel: a picture taken at twice the density
// prints at the size it shows at.
TEST(WindowBitmap, ResolutionIsNinetySixDotsPerInchTimesThePicturesPixelRatio)
{
    const struct {
        // At 0.0254 m to the inch, 96 dpi is 3779.53 pixels per metre. The ratio has to be applied
        // before rounding: 2 gives 7559.06 and so 7559, while doubling the rounded 3780 would give
        // 7560.
        qreal ratio;
        std::uint32_t pixelsPerMetre;
    } rows[] = {{1.0, 3780u}, {2.0, 7559u}, {3.0, 11339u}};
    for (const auto& row : rows) {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setDevicePixelRatio(row.ratio);
        const std::vector<std::uint8_t> packed = Dib::FromImage(picture)->Pack();
        const QByteArray bytes(reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()));
        // The packed form starts at the info header, so the resolution fields are at 24 and 28, 14
        // bytes earlier than in a saved file.
        EXPECT_EQ(U32At(bytes, 24), row.pixelsPerMetre) << "ratio " << row.ratio;
        EXPECT_EQ(U32At(bytes, 28), row.pixelsPerMetre) << "ratio " << row.ratio;
    }
}

TEST(WindowBitmap, AFailedSaveGivesAnErrorCodeAndNoFile)
{
    QuadrantWidget window;
    window.resize(8, 8);
    const auto dib = CopyWindowToDIB(&window, PW_WINDOW);
    TemporaryFolder folder;
    // The parent folder does not exist, so the file cannot be opened for writing, and the save
    // must not create the folder either.
    const std::string missing = folder.Path() + "/no such folder/window.bmp";
    EXPECT_EQ(SaveDIB(dib.get(), missing), DIB_ERROR_FILE_OPEN);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(SaveDIB(nullptr, folder.Path() + "/none.bmp"), DIB_ERROR_NO_PICTURE);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(WindowBitmap, ClientAreaOfAMainWindowLeavesOutTheMenuBar)
{
    QMainWindow main;
    main.menuBar()->addMenu("&File");
    main.setCentralWidget(new QuadrantWidget);
    main.resize(120, 90);
    main.show();
    QApplication::processEvents();
    const auto whole = CopyWindowToDIB(&main, PW_WINDOW);
    const auto client = CopyWindowToDIB(&main, PW_CLIENT);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(whole->Image().size(), QSize(120, 90));
    // The menu bar's height is asked for at run time because it depends on style and font. A red
    // first pixel then shows that the client capture starts at the central widget's corner.
    EXPECT_EQ(client->Height(), 90 - main.menuBar()->height());
    EXPECT_EQ(client->Image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(CopyWindowToDIB(nullptr, PW_CLIENT), nullptr);
    // 3 is not an accepted area code, and the answer is a null picture, as for a null window.
    EXPECT_EQ(CopyWindowToDIB(&main, 3), nullptr);
}

TEST(WindowBitmap, ErrorBoxesCarryOurTexts)
{
    // Has to exist before the DIBError calls, because their texts and styles are read back from
    // its record.
    ScriptedMessageBox box;
    DIBError(DIB_ERROR_WINDOW_CAPTURE);
    DIBError(DIB_ERROR_FILE_OPEN);
    DIBError(99);
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].text, "The window could not be captured.");
    EXPECT_EQ(box.shown[1].text, "The bitmap file could not be created.");
    EXPECT_EQ(box.shown[2].text, "Unknown bitmap error 99.");
    EXPECT_EQ(box.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST(ScreenCapture, EmptyRectanglesGiveNothing)
{
    // Right equals left here, so the width is 0; in the next call right is 5 and left is 10, a
    // negative width. Both count as empty although the height is 40.
    EXPECT_EQ(CopyScreenToDIB(RECT{10, 10, 10, 50}), nullptr);
    EXPECT_EQ(CopyScreenToBitmap(RECT{10, 10, 5, 50}), nullptr);
}

TEST(ScreenCapture, ARectangleOfTheScreenHoldsTheWindowShownThere)
{
    QuadrantWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(40, 30, 60, 40);
    window.show();
    QApplication::processEvents();
    // The position is asked for after the window is shown, since the window system need not place
    // it at the requested 40, 30.
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const RECT rect{origin.x(), origin.y(), origin.x() + 60, origin.y() + 40};
    const auto dib = CopyScreenToDIB(rect);
    const auto bitmap = CopyScreenToBitmap(rect);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(dib->Image().size(), QSize(60, 40));
    EXPECT_EQ(dib->Image().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(bitmap->Image(), dib->Image());
}

struct FitCase {
    QSize picture;
    QRect page;
    QRect expected;
};

TEST(PrintLayout, BestFitKeepsProportionsAndCentres)
{
    // The smaller of the two scale factors wins and the spare room is split evenly. For 10x10 on a
    // 400x200 page at (50, 50) the factors are 40 and 20, so the result is 200x200 with its left
    // edge at 50 + (400 - 200) / 2 = 150. A picture with a zero side gives an empty rectangle.
    const FitCase cases[] = {
        {{200, 100}, {0, 0, 1000, 1000}, {0, 250, 1000, 500}},
        {{100, 200}, {0, 0, 1000, 1000}, {250, 0, 500, 1000}},
        {{10, 10}, {50, 50, 400, 200}, {150, 50, 200, 200}},
        {{0, 10}, {0, 0, 100, 100}, QRect()},
    };
    for (const FitCase& fit : cases) {
        EXPECT_EQ(BestFitRect(fit.picture, fit.page), fit.expected) << fit.picture.width() << "x" << fit.picture.height();
    }
}

int CountPages(const QByteArray& pdf)
{
    int pages = 0;
    for (int at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
        // The search text is also the start of "/Type /Pages", the page tree's own entry.
        // Comparing 12 characters, one more than the search text has, keeps that entry out of the
        // count.
        pages += pdf.mid(at, 12) != "/Type /Pages" ? 1 : 0;
    }
    return pages;
}

// A text string as the PDF writer stores it: UTF-16, big-endian, after a byte-order mark.
QByteArray PdfText(const QString& text)
{
    // Each UTF-16 unit is then added high byte first, so "T" becomes 00 54.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

class PrintToPdf : public ::testing::Test {
protected:
    PrintToPdf()
    {
        window.resize(80, 60);
        printer.setOutputFormat(QPrinter::PdfFormat);
    }

    // Returns the path whether or not printing worked; the outcome is in result. The printer is
    // shared by calls within a test, so the output name is set anew each time.
    std::string PrintTo(const std::string& name, WORD layout = PW_BESTFIT)
    {
        const std::string path = folder.Path() + "/" + name;
        printer.setOutputFileName(QString::fromStdString(path));
        result = PrintWindow(printer, &window, PW_CLIENT, layout, "Tessarine Viewer");
        return path;
    }

    TemporaryFolder folder;
    QuadrantWidget window;
    QPrinter printer;
    int result = -1;
};

TEST_F(PrintToPdf, OneCallPrintsOnePageNamedByTheJob)
{
    const QByteArray pdf = ReadAll(PrintTo("copy.pdf"));
    EXPECT_EQ(result, DIB_ERROR_NONE);
    EXPECT_EQ(CountPages(pdf), 1);
    EXPECT_EQ(printer.docName(), QString("Tessarine Viewer"));
    EXPECT_TRUE(pdf.contains("/Title (" + PdfText("Tessarine Viewer") + ")")) << "the job's name is the document's title";
}

TEST_F(PrintToPdf, CopiesArePagesOfOneJobEachShowingTheWindow)
{
    ScriptedPrintDialog dialogs;
    dialogs.choice = PrintChoice{3, false};
    dialogs.pdfPath = folder.Path() + "/copies.pdf";
    // Set to 3 beforehand so that the later check for 1 proves the dialog step resets it.
    // Otherwise three pages at three copies each would come out as nine.
    printer.setCopyCount(3);
    const auto choice = PrintDialogs().ShowPrintDialog(printer);
    ASSERT_TRUE(choice.has_value());
    ASSERT_EQ(printer.copyCount(), 1) << "copies are pages, never copies of copies";
    ASSERT_EQ(PrintWindow(printer, &window, PW_WINDOW, PW_BESTFIT, "Tessarine Viewer", choice->copies), DIB_ERROR_NONE);
    const std::vector<QImage> pages = PdfPages(dialogs.pdfPath);
    ASSERT_EQ(pages.size(), 3u);
    for (const QImage& page : pages) {
        const QRect printed = PrintedArea(page);
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_NEAR(double(printed.width()) / printed.height(), 80.0 / 60.0, 0.1);
        // Takes fractions of the printed area, so the samples do not depend on page resolution:
        // 0.25 and 0.75 fall in the middle of a quadrant, away from blurred edges.
        const auto colourAt = [&](double x, double y) {
            return QColor(page.pixel(printed.left() + int(x * printed.width()), printed.top() + int(y * printed.height())));
        };
        EXPECT_GT(colourAt(0.25, 0.25).red(), 200);
        EXPECT_GT(colourAt(0.75, 0.25).green(), 200);
        EXPECT_GT(colourAt(0.25, 0.75).blue(), 200);
    }
}

TEST_F(PrintToPdf, FailuresGiveErrorCodes)
{
    PrintTo("no such folder/copy.pdf");
    EXPECT_EQ(result, DIB_ERROR_PRINT_START);
    // The path is valid this time and 2 is not an accepted layout, so the code comes from the
    // layout and not from the earlier failed start.
    PrintTo("layout.pdf", 2);
    EXPECT_EQ(result, DIB_ERROR_PRINT_LAYOUT);
    EXPECT_EQ(PrintWindow(printer, nullptr, PW_CLIENT, PW_BESTFIT, "job"), DIB_ERROR_WINDOW_CAPTURE);
    // Covers the three failures together: none of them may leave a partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
