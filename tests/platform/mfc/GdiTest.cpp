/*
 * Drives recording, bitmap and widget contexts with the same GDI calls and compares the recorded
 * primitives with the painted pixels. DrawingScript owns the tools and plays one fixed drawing
 * into the context it is given; ImageDC pairs a memory context with a bitmap whose pixels can be
 * read back. Further tests cover font mapping, label spacing, bitmaps, lines and mapping modes.
 * The spacing tests derive their positions from measured text, so the font has to be selected
 * before they measure.
 */
#include "mfc/CPaintDC.h"
#include "mfc/MemoryDC.h"
#include "mfc/RecordingDC.h"
#include "mfc/StockObjects.h"
#include "text/SpacedText.h"

#include <QFontInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kWidth = 200;
constexpr int kHeight = 120;

// A positive height asks for a cell height, a negative one for a character height. At most
// LF_FACESIZE - 1 characters go into the zeroed array, so the last byte stays a terminator and a
// longer name is cut.
LOGFONT MakeLogFont(const char* face, LONG height, LONG weight)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return logFont;
}

COLORREF PixelAt(const QImage& image, int x, int y)
{
    const QColor color = image.pixelColor(x, y);
    return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}

struct DrawnText {
    int x;
    int y;
    UINT align;
    std::string text;
};

// x and y are the point the alignment refers to: the third text is centred on x = 150 and its cell
// ends at y = 100.
const DrawnText kTexts[] = {
    {100, 20, TA_LEFT | TA_TOP, "Left"},
    {100, 60, TA_RIGHT | TA_TOP, "-90°"},
    {150, 100, TA_CENTER | TA_BOTTOM, "Phi = 1.5"},
};

// One drawing script for every kind of context: a black background, red lines in three
// directions, and green texts on a blue opaque background in three alignments.
class DrawingScript {
public:
    DrawingScript()
    {
        background.CreateSolidBrush(kBlack);
        pen.CreatePen(PS_SOLID, 0, kRed);
        const LOGFONT logFont = MakeLogFont("Small Fonts", 10, FW_BOLD);
        font.CreateFontIndirect(&logFont);
    }

    // The fill comes first because it would cover anything drawn before it. The old pen and font
    // are put back at the end, while colours and alignment stay as last set, so a caller that
    // measures text afterwards has to select the font again.
    void Run(CDC& dc) const
    {
        const RECT all{0, 0, kWidth, kHeight};
        dc.FillRect(&all, &background);
        const CPen* oldPen = dc.SelectObject(&pen);
        const CFont* oldFont = dc.SelectObject(&font);
        dc.MoveTo(10, 10);
        dc.LineTo(30, 10);
        dc.MoveTo(5, 20);
        dc.LineTo(5, 40);
        dc.MoveTo(50, 40);
        dc.LineTo(40, 40);
        dc.SetTextColor(kGreen);
        dc.SetBkColor(kBlue);
        for (const DrawnText& text : kTexts) {
            dc.SetTextAlign(text.align);
            dc.TextOut(text.x, text.y, text.text);
        }
        dc.SelectObject(oldFont);
        dc.SelectObject(oldPen);
    }

    CBrush background;
    CPen pen;
    CFont font;
};

class ImageDC {
public:
    ImageDC(int width = kWidth, int height = kHeight)
    {
        dc.CreateCompatibleDC(nullptr);
        // A fatal ASSERT returns from the function, which GoogleTest does not allow in a
        // constructor.
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, width, height));
        dc.SelectObject(&bitmap);
    }
    // bitmap is declared after dc and so is destroyed first; deselecting it keeps the context from
    // pointing at a bitmap that has gone. The cast picks the bitmap overload, since a bare nullptr
    // would fit the pen and font ones too.
    ~ImageDC() { dc.SelectObject(static_cast<CBitmap*>(nullptr)); }

    QImage Image() const { return bitmap.ToImage(); }

    MemoryDC dc;
    CBitmap bitmap;
};

TEST(DrawingScript, RecordsTheSamePrimitivesThatTheImageShows)
{
    const DrawingScript script;
    RecordingDC recording;
    script.Run(recording);
    ImageDC image;
    script.Run(image.dc);
    const QImage pixels = image.Image();

    const auto lines = recording.Only<RecordedLine>();
    ASSERT_EQ(lines.size(), 3u);
    for (const RecordedLine& line : lines) {
        EXPECT_EQ(line.pen.color, kRed);
        EXPECT_EQ(line.pen.width, 0);
        // Unit steps from the signs of the differences, which meet the end only on horizontal,
        // vertical or exactly diagonal lines. From (50,40) to (40,40) dx is -1 and dy is 0: x = 50
        // down to 41 must be red and x = 40 black.
        const int dx = line.to.x > line.from.x ? 1 : line.to.x < line.from.x ? -1 : 0;
        const int dy = line.to.y > line.from.y ? 1 : line.to.y < line.from.y ? -1 : 0;
        for (int x = line.from.x, y = line.from.y; x != line.to.x || y != line.to.y; x += dx, y += dy) {
            EXPECT_EQ(PixelAt(pixels, x, y), kRed) << x << "," << y;
        }
        EXPECT_EQ(PixelAt(pixels, line.to.x, line.to.y), kBlack) << "end pixel of a line is left out";
    }

    const auto texts = recording.Only<RecordedText>();
    ASSERT_EQ(texts.size(), std::size(kTexts));
    TEXTMETRIC metrics{};
    // Run() has put the old font back, so the script's font is selected again before anything is
    // measured.
    recording.SelectObject(&script.font);
    ASSERT_TRUE(recording.GetTextMetrics(&metrics));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const RECT& cell = texts[i].placement.cell;
        const LONG width = recording.GetTextExtent(kTexts[i].text).cx;
        EXPECT_EQ(cell.right - cell.left, width);
        EXPECT_EQ(cell.bottom - cell.top, metrics.tmHeight);
        EXPECT_EQ(texts[i].textColor, kGreen);
        EXPECT_EQ(texts[i].backgroundColor, kBlue);
        EXPECT_STREQ(texts[i].font.lfFaceName, "Small Fonts");
        int glyphPixels = 0;
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                const COLORREF pixel = PixelAt(pixels, x, y);
                ASSERT_TRUE(pixel == kBlue || pixel == kGreen) << "the opaque cell holds only text and its background";
                glyphPixels += pixel == kGreen ? 1 : 0;
            }
        }
        EXPECT_GT(glyphPixels, 0);
        // right and bottom are exclusive: cell.right is already outside, while the last row is
        // cell.bottom - 1.
        EXPECT_EQ(PixelAt(pixels, cell.left - 1, cell.top), kBlack);
        EXPECT_EQ(PixelAt(pixels, cell.right, cell.bottom - 1), kBlack);
    }
    EXPECT_EQ(texts[0].placement.cell.left, 100);
    EXPECT_EQ(texts[0].placement.cell.top, 20);
    EXPECT_EQ(texts[1].placement.cell.right, 100);
    // Half the width is rounded down: a text 41 pixels wide starts at 150 - 20 = 130.
    EXPECT_EQ(texts[2].placement.cell.left, 150 - (texts[2].placement.cell.right - texts[2].placement.cell.left) / 2);
    EXPECT_EQ(texts[2].placement.cell.bottom, 100);
}

// Plays the script through a context that lives for one paint event; the script is a member, so
// its tools outlast that context.
class ScriptWidget : public QWidget {
public:
    ScriptWidget() { resize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CPaintDC dc(this);
        script_.Run(dc);
    }

private:
    DrawingScript script_;
};

TEST(DrawingScript, PaintsTheSamePixelsOnAWidget)
{
    const DrawingScript script;
    ImageDC image;
    script.Run(image.dc);
    ScriptWidget widget;
    // grab() renders the widget without showing it. Images in different formats do not compare
    // equal, hence the conversion.
    const QImage painted = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted, image.Image());
}

TEST(DrawingScript, TransparentTextLeavesItsCellAlone)
{
    RecordingDC dc;
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    ImageDC image;
    image.dc.PatBlt(0, 0, kWidth, kHeight, BLACKNESS);
    image.dc.SetBkMode(TRANSPARENT);
    image.dc.SetBkColor(kBlue);
    image.dc.TextOut(0, 0, "Mm");
    const QImage pixels = image.Image();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_NE(PixelAt(pixels, x, y), kBlue);
        }
    }
}

// Rows of ink in "H" drawn black on white in the font: the height its capitals show on screen.
int DrawnCapHeight(const CFont& font)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font.ToQFont());
    painter.setPen(Qt::black);
    painter.drawText(10, 45, QStringLiteral("H"));
    painter.end();
    // Any ink replaces these start values. With no ink the result is -1 - 60 + 1 = -60, which
    // fails a minimum height check.
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

struct FontCase {
    const char* face;
    LONG height;
    const char* family;
    // The cell a height this large keeps exactly; smaller requests grow until capitals read.
    bool keepsCell;
};

class FontMappingTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMappingTest, AnInstalledFamilyAtAReadableSize)
{
    const FontCase& param = GetParam();
    const LOGFONT logFont = MakeLogFont(param.face, param.height, FW_BOLD);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(param.family));
    EXPECT_GE(DrawnCapHeight(font), 9);
    RecordingDC dc;
    dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    if (param.keepsCell) {
        EXPECT_EQ(metrics.tmHeight, param.height);
    } else {
        EXPECT_GT(metrics.tmHeight, param.height);
    }
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    // The reported maximum must be the widest printable ASCII character, each measured alone.
    LONG widest = 0;
    for (char c = ' '; c <= '~'; ++c) {
        widest = std::max(widest, dc.GetTextExtent(std::string(1, c)).cx);
    }
    EXPECT_EQ(metrics.tmMaxCharWidth, widest);
    // The requested face is kept even though another family draws it: "Small Fonts" comes back,
    // not "Liberation Sans".
    LOGFONT back{};
    ASSERT_TRUE(font.GetLogFont(&back));
    EXPECT_STREQ(back.lfFaceName, param.face);
}

INSTANTIATE_TEST_SUITE_P(NamedFaces, FontMappingTest,
                         ::testing::Values(FontCase{"Small Fonts", 10, "Liberation Sans", false},
                                           FontCase{"MS Sans Serif", 8, "Liberation Sans", false},
                                           FontCase{"MS Sans Serif", -6, "Liberation Sans", false},
                                           FontCase{"Arial", 15, "Liberation Sans", true},
                                           FontCase{"Arial", 30, "Liberation Sans", true},
                                           FontCase{"Courier New", 15, "Liberation Mono", true},
                                           FontCase{"Courier", -12, "Liberation Mono", false},
                                           FontCase{"Times New Roman", 15, "Liberation Serif", true}),
                         [](const auto& info) {
                             // GoogleTest takes no spaces or minus signs in a test name, and names
                             // must differ. "MS Sans Serif" at -6 becomes MSSansSerifPixels6 and
                             // "Arial" at 15 becomes ArialCell15.
                             std::string face = info.param.face;
                             face.erase(std::remove(face.begin(), face.end(), ' '), face.end());
                             const LONG height = info.param.height;
                             return face + (height < 0 ? "Pixels" + std::to_string(-height) : "Cell" + std::to_string(height));
                         });

// One request fails for its height, the other because its name fills the array without a
// terminator. Selecting the empty font returns null although "Small Fonts" is selected, so null
// here reports a refusal, not a context that had no font.
TEST(FontMapping, AFontThatCannotBeMadeIsNullAndTheContextKeepsItsFont)
{
    DrawingScript script;
    RecordingDC dc;
    dc.SelectObject(&script.font);
    LOGFONT tooHigh = MakeLogFont("Arial", 100000, FW_BOLD);
    LOGFONT unterminated = MakeLogFont("Arial", 15, FW_BOLD);
    std::memset(unterminated.lfFaceName, 'A', LF_FACESIZE);
    for (const LOGFONT& logFont : {tooHigh, unterminated}) {
        CFont font;
        EXPECT_FALSE(font.CreateFontIndirect(&logFont));
        EXPECT_EQ(font.GetSafeHandle(), nullptr);
        EXPECT_EQ(dc.SelectObject(&font), nullptr);
        ASSERT_NE(dc.CurrentFont(), nullptr);
        EXPECT_STREQ(dc.CurrentFont()->logFont.lfFaceName, "Small Fonts");
    }
}

// The font is deleted while selected and its CFont object goes with the inner block; the context
// has to draw afterwards without reaching for either.
TEST(FontMapping, DeletingASelectedFontLeavesTheContextWhole)
{
    RecordingDC dc;
    {
        DrawingScript script;
        dc.SelectObject(&script.font);
        script.font.DeleteObject();
    }
    EXPECT_TRUE(dc.TextOut(0, 0, "still here"));
    EXPECT_EQ(dc.Only<RecordedText>().size(), 1u);
}

// Titles that do not fit are moved, labels that do not fit are dropped. Positions come from the
// measured width: if it were 12 and the gap 4, the second label would cover 16 to 28, and the
// third, at 29, would be too close.
TEST(SpacedText, LabelsKeepClearAndWholeTitlesStayAndGiveWayToEachOther)
{
    DrawingScript script;
    RecordingDC dc;
    dc.SelectObject(&script.font);
    const LONG width = dc.GetTextExtent("88").cx;
    const LONG line = dc.GetTextExtent("88").cy;
    SpacedText texts(dc, RECT{0, 0, 200, 100});
    texts.Title(0, 0, "Caption");
    // SpacedText draws with the context's alignment, so this holds for the titles that follow
    // until it is set again. Right-aligned at x = 10, the last title would start left of the
    // surface.
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    texts.Title(60, 0, "Right");
    texts.Title(10, 70, "Wider than the left edge allows");
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const struct {
        int x;
        int y;
        bool drawn;
    } labels[] = {
        {0, 30, true},                                   // free
        {width + SpacedText::kGap, 30, true},           // just the gap beside the first
        {2 * width + SpacedText::kGap + 1, 30, false},  // closer than the gap to the second
        {0, 30 + line, true},                            // the line below
        {0, 0, false},                                   // on the caption
        {190, 30, false},                                // past the right edge
        {5, 95, false},                                  // past the bottom
    };
    for (const auto& label : labels) {
        EXPECT_EQ(texts.Label(label.x, label.y, "88") != FALSE, label.drawn) << label.x << "," << label.y;
    }
    const auto drawn = dc.Only<RecordedText>();
    ASSERT_EQ(drawn.size(), 3u + 3u);
    EXPECT_EQ(drawn[1].placement.cell.top, line) << "the right title met the caption: one line lower";
    EXPECT_EQ(drawn[2].placement.cell.left, 0) << "moved inside the surface";
}

using DrawScale = void (SpacedText::*)(const std::vector<SpacedText::ScaleLabel>&);

// Labels of a scale at positions first..last, left-aligned `spacing` apart, with "-" before the
// negative ones, drawn by `draw`; the positions of those drawn.
std::vector<long long> ScaleDrawn(RecordingDC& dc, SpacedText& texts, long long first, long long last, int spacing,
                                  DrawScale draw = &SpacedText::Scale)
{
    // Positions are worked back from the recorded origins: with first = -9 and a spacing of 10,
    // label -6 sits at x = 30 and reads as -9 + 30 / 10 = -6.
    std::vector<SpacedText::ScaleLabel> labels;
    for (long long position = first; position <= last; ++position) {
        const int x = static_cast<int>((position - first) * spacing);
        labels.push_back({position, x, 0, TA_LEFT | TA_TOP, position < 0 ? "-88" : "88"});
    }
    (texts.*draw)(labels);
    // Reads the whole recording, not just this call's texts, so a caller drawing a second scale
    // into the same context has to clear it first.
    std::vector<long long> drawn;
    for (const RecordedText& text : dc.Only<RecordedText>()) {
        drawn.push_back(first + text.placement.origin.x / spacing);
    }
    return drawn;
}

TEST(SpacedText, AScaleReadsAtOneStepThatFitsTheWidestLabels)
{
    DrawingScript script;
    RecordingDC dc;
    dc.SelectObject(&script.font);
    // Two steps apart the negative labels touch, the others do not; three steps apart all fit.
    const int spacing = (dc.GetTextExtent("-88").cx + SpacedText::kGap) / 3 + 1;
    // The last label starts at 18 spacings, so the edge plays no part. If "-88" were 20 wide, "88"
    // 14 and the gap 4, the spacing would be 9: two steps give 18, enough for "88" alone, and
    // three give 27.
    SpacedText texts(dc, RECT{0, 0, 22 * spacing, 100});
    EXPECT_EQ(ScaleDrawn(dc, texts, -9, 9, spacing), (std::vector<long long>{-9, -6, -3, 0, 3, 6, 9}));
}

TEST(SpacedText, AScaleStepsOverLabelsWithoutRoomAndKeepsItsEndsWhereTheyFit)
{
    DrawingScript script;
    RecordingDC dc;
    dc.SelectObject(&script.font);
    const int width = dc.GetTextExtent("88").cx;
    // Neighbours touch by a pixel.
    const int spacing = width + SpacedText::kGap - 1;
    SpacedText texts(dc, RECT{0, 0, 8 * spacing + width, 100});
    // The dot lies in the middle of label 6. Neighbours are a pixel too close, so the step is 2
    // and gives 0, 2, 4, 6; with 6 blocked, 7 is three spacings from 4 and fits.
    texts.Reserve(6 * spacing + width / 2, 0, ".");
    EXPECT_EQ(ScaleDrawn(dc, texts, 0, 7, spacing), (std::vector<long long>{0, 2, 4, 7}))
        << "6 is under a reserved text; the last label takes its place";
}

// Where two steps fit, a scale of 0..9 keeps its last label only at a step that divides 9.
TEST(SpacedText, AnEvenScaleTakesAStepThatReachesItsLastLabel)
{
    DrawingScript script;
    RecordingDC dc;
    dc.SelectObject(&script.font);
    const int width = dc.GetTextExtent("88").cx;
    const int spacing = (width + SpacedText::kGap) / 2 + 1;
    SpacedText scale(dc, RECT{0, 0, 10 * spacing + width, 100});
    EXPECT_EQ(ScaleDrawn(dc, scale, 0, 9, spacing), (std::vector<long long>{0, 2, 4, 6, 8}));
    // Without this the first scale would be counted again. The new SpacedText likewise starts
    // without the cells the first one has taken.
    dc.Clear();
    SpacedText even(dc, RECT{0, 0, 10 * spacing + width, 100});
    EXPECT_EQ(ScaleDrawn(dc, even, 0, 9, spacing, &SpacedText::EvenScale), (std::vector<long long>{0, 3, 6, 9}));
}

// A whole scale takes no step at which one of its labels would be left out: under a reserved
// text, or cut by the surface's edge.
TEST(SpacedText, AWholeScaleLeavesOutNoLabelAtItsStep)
{
    DrawingScript script;
    RecordingDC dc;
    dc.SelectObject(&script.font);
    const int width = dc.GetTextExtent("88").cx;
    // Every neighbour just the gap apart.
    const int spacing = width + SpacedText::kGap;
    SpacedText texts(dc, RECT{0, 0, 6 * spacing + width, 100});
    // Blocks label 2. Steps 1 and 2 both contain it, so 3 is the first step whose labels are free.
    texts.Reserve(2 * spacing + width / 2, 0, ".");
    EXPECT_EQ(ScaleDrawn(dc, texts, 0, 6, spacing, &SpacedText::WholeScale), (std::vector<long long>{0, 3, 6}));
    dc.Clear();
    // One pixel narrower, so label 6 is cut. Steps 1, 2, 3 and 6 contain it, and 4 and 5 stop
    // before the last position; none is taken and nothing is drawn.
    SpacedText cut(dc, RECT{0, 0, 6 * spacing + width - 1, 100});
    EXPECT_EQ(ScaleDrawn(dc, cut, 0, 6, spacing, &SpacedText::WholeScale), std::vector<long long>{});
}

// The last size has 900 million pixels in total. A refusal leaves the bitmap without a handle, and
// selecting it gives the context no image.
TEST(Bitmaps, CreationFailsWithoutThrowingForSizesThatCannotBeHad)
{
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 10}, {100000, 10}, {30000, 30000}};
    for (const auto& size : sizes) {
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, size[0], size[1])) << size[0] << "x" << size[1];
        EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
        MemoryDC dc;
        EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
        EXPECT_EQ(dc.SourceImage(), nullptr);
    }
}

TEST(Bitmaps, MemoryContextsDrawIntoTheirBitmapAndCopyBetweenThem)
{
    ImageDC panel(40, 30);
    BITMAP info{};
    ASSERT_TRUE(panel.bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 40);
    EXPECT_EQ(info.bmHeight, 30);
    EXPECT_TRUE(panel.dc.PatBlt(0, 0, 40, 30, WHITENESS));
    // SRCCOPY needs a source, and PatBlt() has none.
    EXPECT_FALSE(panel.dc.PatBlt(0, 0, 40, 30, SRCCOPY));
    const RECT corner{0, 0, 10, 10};
    panel.dc.FillRect(&corner, GetStockBrush(BLACK_BRUSH));

    ImageDC window(60, 40);
    window.dc.PatBlt(0, 0, 60, 40, BLACKNESS);
    // Partly outside the target: clipped, not refused.
    EXPECT_TRUE(window.dc.BitBlt(30, 20, 40, 30, &panel.dc, 0, 0, SRCCOPY));
    const QImage pixels = window.Image();
    // Panel pixel (0,0) lands on (30,20), and 30 by 20 pixels of the panel fit. (35,25) is its
    // pixel (5,5) in the black corner, (45,35) is (15,15) in the white part.
    EXPECT_EQ(PixelAt(pixels, 29, 20), kBlack);
    EXPECT_EQ(PixelAt(pixels, 35, 25), kBlack);
    EXPECT_EQ(PixelAt(pixels, 45, 35), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(pixels, 59, 39), RGB(255, 255, 255));

    RecordingDC recording;
    EXPECT_FALSE(window.dc.BitBlt(0, 0, 10, 10, &recording, 0, 0, SRCCOPY)) << "a source without bitmap";
    EXPECT_TRUE(recording.BitBlt(5, 6, 40, 30, &panel.dc, 0, 0, SRCCOPY));
    const auto copies = recording.Only<RecordedCopy>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].target.left, 5);
    EXPECT_EQ(copies[0].image.size(), QSize(40, 30));
}

// SelectObject() hands back the very object selected before, null at first, so a caller can
// restore it. The last call empties the context, which is declared first and outlives both
// bitmaps.
TEST(Bitmaps, SelectingReturnsThePreviousBitmap)
{
    MemoryDC dc;
    CBitmap first;
    CBitmap second;
    ASSERT_TRUE(first.CreateCompatibleBitmap(&dc, 4, 4));
    ASSERT_TRUE(second.CreateCompatibleBitmap(&dc, 4, 4));
    EXPECT_EQ(dc.SelectObject(&first), nullptr);
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(static_cast<CBitmap*>(nullptr)), &second);
}

TEST(Lines, ArcsDrawTheUpperHalfCounterClockwiseWithinTheirBox)
{
    ImageDC image(100, 100);
    image.dc.PatBlt(0, 0, 100, 100, BLACKNESS);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, kGreen);
    image.dc.SelectObject(&pen);
    // The box is centred on (50,50). The arc starts at (70,50) and runs counter-clockwise over the
    // top to (30,50), so its lowest row is the centre row.
    image.dc.Arc(30, 30, 70, 70, 70, 50, 30, 50);
    image.dc.Arc(50, 50, 50, 50, 50, 50, 50, 50);
    const QImage pixels = image.Image();
    int top = 100;
    int bottom = -1;
    int right = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (PixelAt(pixels, x, y) == kGreen) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_NEAR(top, 30, 1);
    EXPECT_NEAR(bottom, 50, 1) << "nothing below the centre row";
    EXPECT_NEAR(right, 69, 1);
}

TEST(Lines, DottedPenFillsItsGapsWithTheBackgroundWhenOpaque)
{
    ImageDC image(60, 10);
    image.dc.PatBlt(0, 0, 60, 10, BLACKNESS);
    CPen dotted;
    ASSERT_TRUE(dotted.CreatePen(PS_DOT, 1, kGreen));
    CPen unknown;
    EXPECT_FALSE(unknown.CreatePen(7, 1, kGreen));
    image.dc.SelectObject(&dotted);
    image.dc.SetBkColor(kBlue);
    image.dc.MoveTo(0, 5);
    image.dc.LineTo(50, 5);
    const QImage pixels = image.Image();
    int dots = 0;
    int gaps = 0;
    // LineTo() leaves out its end, x = 50, and the check stops just before it. A black pixel would
    // be a gap left unfilled, as the context is still in its opaque default.
    for (int x = 0; x < 49; ++x) {
        const COLORREF pixel = PixelAt(pixels, x, 5);
        ASSERT_TRUE(pixel == kGreen || pixel == kBlue) << x;
        (pixel == kGreen ? dots : gaps) += 1;
    }
    EXPECT_GT(dots, 5);
    EXPECT_GT(gaps, 5);
}

// Extents map window units to viewport units: 100 to 100 is one to one, and a viewport of 200 by
// 100 doubles both axes.
TEST(Mapping, AnisotropicExtentsScaleAndRestore)
{
    RecordingDC dc;
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    const SIZE oldWindow = dc.SetWindowExt(100, 50);
    const SIZE oldViewport = dc.SetViewportExt(100, 50);
    const POINT oldOrigin = dc.SetViewportOrg(0, 0);
    dc.MoveTo(10, 20);
    dc.LineTo(30, 20);
    dc.SetViewportExt(200, 100);
    // The current position is kept in logical units: the line starts at (30,20), which now maps to
    // x = 60, and ends at y = 40 * 2 = 80.
    dc.LineTo(30, 40);
    dc.SetWindowExt(oldWindow.cx, oldWindow.cy);
    dc.SetViewportExt(oldViewport.cx, oldViewport.cy);
    dc.SetViewportOrg(oldOrigin.x, oldOrigin.y);
    // Zero extents give no usable ratio, so the call must leave the restored one-to-one mapping in
    // force.
    dc.SetWindowExt(0, 0);
    dc.LineTo(1, 1);
    const auto lines = dc.Only<RecordedLine>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from.x, 10);
    EXPECT_EQ(lines[0].to.x, 30);
    EXPECT_EQ(lines[1].from.x, 60);
    EXPECT_EQ(lines[1].to.y, 80);
    EXPECT_EQ(lines[2].to.x, 1) << "zero extents map nothing";
}

// The end pixel is left out, so nothing remains to record, yet the current position stays at
// (4,4).
TEST(Lines, AZeroLengthLineDrawsNothing)
{
    RecordingDC dc;
    dc.MoveTo(4, 4);
    dc.LineTo(4, 4);
    EXPECT_TRUE(dc.Primitives().empty());
    EXPECT_EQ(dc.GetCurrentPosition().x, 4);
}

} // namespace
