/*
 * Keeps the drawing state and reduces each drawing call to primitives that a subclass puts on its
 * surface. Coordinates arrive in logical units, pass through ToDevice and reach the primitives as
 * device pixels; empty shapes are dropped on the way. Selecting an object copies what drawing
 * needs from it, and the setters return the previous value so that a caller can restore it.
 */
#include "mfc/CDC.h"

#include "mfc/StockObjects.h"

#include <QFontMetrics>
#include <QString>
#include <utility>

namespace {

// The centre and baseline values contain the bits of right and bottom, so each serves as the mask
// for its axis, and the masked value has to be compared for equality rather than tested bit by
// bit.
constexpr UINT kHorizontalAlign = TA_CENTER;
constexpr UINT kVerticalAlign = TA_BASELINE;

// Orders the edges when a size is negative: x 10 with width -4 gives left 6 and right 10.
RECT Normalized(int x, int y, int width, int height)
{
    RECT rect{x, y, x + width, y + height};
    if (rect.right < rect.left) {
        std::swap(rect.left, rect.right);
    }
    if (rect.bottom < rect.top) {
        std::swap(rect.top, rect.bottom);
    }
    return rect;
}

} // namespace

// The last three members are read from the selected objects, which works because the class
// declares the three pointers before them.
CDC::CDC()
    : selectedPen_(GetStockPen(BLACK_PEN)),
      selectedBrush_(GetStockBrush(WHITE_BRUSH)),
      selectedFont_(GetStockFont(SYSTEM_FONT)),
      pen_(selectedPen_->Style()),
      brushColor_(selectedBrush_->Color()),
      font_(selectedFont_->Resolved())
{
}

const CPen* CDC::SelectObject(const CPen* pen)
{
    if (pen == nullptr || pen->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    // Drawing uses this copy of the style; the pointer is kept without ownership, only to be
    // returned by the next selection.
    pen_ = pen->Style();
    return std::exchange(selectedPen_, pen);
}

const CBrush* CDC::SelectObject(const CBrush* brush)
{
    if (brush == nullptr || brush->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    brushColor_ = brush->Color();
    return std::exchange(selectedBrush_, brush);
}

const CFont* CDC::SelectObject(const CFont* font)
{
    if (font == nullptr || font->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    // Shares ownership of the resolved font, so measuring and drawing do not go back to the CFont.
    font_ = font->Resolved();
    return std::exchange(selectedFont_, font);
}

CBitmap* CDC::SelectBitmap(CBitmap* /*bitmap*/)
{
    // The plain context holds no bitmap; a subclass that does overrides this together with
    // SourceImage.
    return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(textColor_, color);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(backgroundColor_, color);
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode returns 0 and leaves the current one in place.
    if (mode != OPAQUE && mode != TRANSPARENT) {
        return 0;
    }
    return std::exchange(backgroundMode_, mode);
}

UINT CDC::SetTextAlign(UINT align)
{
    return std::exchange(textAlign_, align);
}

int CDC::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC) {
        return 0;
    }
    return std::exchange(mapMode_, mode);
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
    return std::exchange(windowExtent_, SIZE{cx, cy});
}

SIZE CDC::SetViewportExt(int cx, int cy)
{
    return std::exchange(viewportExtent_, SIZE{cx, cy});
}

POINT CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(viewportOrigin_, POINT{x, y});
}

POINT CDC::ToDevice(int x, int y) const
{
    if (mapMode_ != MM_ANISOTROPIC) {
        // Outside MM_ANISOTROPIC the viewport origin is ignored along with the extents.
        return POINT{x, y};
    }
    // Multiplies in 64 bits before dividing, which keeps precision and avoids overflow: 50 with
    // viewport extent 300 and window extent 200 gives 75. Division truncates towards zero, and a
    // window extent of 0 leaves the value unscaled.
    const auto scale = [](int value, LONG viewport, LONG window) {
        return window != 0 ? static_cast<LONG>(static_cast<long long>(value) * viewport / window) : value;
    };
    return POINT{viewportOrigin_.x + scale(x, viewportExtent_.cx, windowExtent_.cx),
                 viewportOrigin_.y + scale(y, viewportExtent_.cy, windowExtent_.cy)};
}

POINT CDC::MoveTo(int x, int y)
{
    return std::exchange(position_, POINT{x, y});
}

BOOL CDC::LineTo(int x, int y)
{
    // The position is stored in logical units and mapped only here, so a mapping changed since
    // MoveTo applies to the start point as well. It has to be read before the next lines replace
    // it.
    const POINT from = ToDevice(position_.x, position_.y);
    const POINT to = ToDevice(x, y);
    position_ = POINT{x, y};
    // A line that maps to a single point draws nothing, as its end pixel is left out, but the
    // position still moves.
    if (from.x != to.x || from.y != to.y) {
        DrawLine(from, to);
    }
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const POINT topLeft = ToDevice(left, top);
    const POINT bottomRight = ToDevice(right, bottom);
    const RECT box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // Tested after the mapping, so a box that shrinks to nothing is skipped and still counts as
    // success.
    if (IsRectEmpty(box)) {
        return TRUE;
    }
    DrawArc(box, ToDevice(xStart, yStart), ToDevice(xEnd, yEnd));
    return TRUE;
}

// Only the reference point is mapped; the text's width and height come from the font and are not
// scaled. Centred text 41 wide at device x 100 runs from 80 to 121, since half the width is
// rounded down.
RECT CDC::TextBox(int x, int y, const std::string& text) const
{
    if (font_ == nullptr) {
        return RECT{};
    }
    const POINT origin = ToDevice(x, y);
    const LONG width = GetTextExtent(text).cx;
    const TEXTMETRIC& metrics = font_->metrics;
    LONG left = origin.x;
    if ((textAlign_ & kHorizontalAlign) == TA_CENTER) {
        left -= width / 2;
    } else if ((textAlign_ & kHorizontalAlign) == TA_RIGHT) {
        left -= width;
    }
    LONG top = origin.y;
    if ((textAlign_ & kVerticalAlign) == TA_BOTTOM) {
        top -= metrics.tmHeight;
    } else if ((textAlign_ & kVerticalAlign) == TA_BASELINE) {
        // Raises the cell by the ascent so that the text's baseline falls on the reference point.
        top -= metrics.tmAscent;
    }
    return RECT{left, top, left + width, top + metrics.tmHeight};
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    if (font_ == nullptr) {
        return FALSE;
    }
    if (text.empty()) {
        return TRUE;
    }
    const RECT cell = TextBox(x, y, text);
    // The baseline is taken from the finished cell, so it is right for every vertical alignment;
    // with TA_BASELINE it equals the mapped y again.
    DrawText(TextPlacement{ToDevice(x, y), textAlign_, cell, cell.top + font_->metrics.tmAscent, text});
    return TRUE;
}

void CDC::FillRect(const RECT* rect, const CBrush* brush)
{
    if (rect == nullptr || brush == nullptr || brush->GetSafeHandle() == nullptr) {
        return;
    }
    const POINT topLeft = ToDevice(rect->left, rect->top);
    const POINT bottomRight = ToDevice(rect->right, rect->bottom);
    const RECT device{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (!IsRectEmpty(device)) {
        FillSolid(device, brush->Color());
    }
}

void CDC::FrameRect(const RECT* rect, const CBrush* brush)
{
    if (rect == nullptr || IsRectEmpty(*rect)) {
        return;
    }
    // The strips lie inside the exclusive right and bottom edges: for 0, 0, 10, 5 the bottom strip
    // covers y 4 to 5 and the right one x 9 to 10. They are one logical unit thick, and FillRect
    // maps each of them.
    const RECT edges[] = {
        {rect->left, rect->top, rect->right, rect->top + 1},
        {rect->left, rect->bottom - 1, rect->right, rect->bottom},
        {rect->left, rect->top, rect->left + 1, rect->bottom},
        {rect->right - 1, rect->top, rect->right, rect->bottom},
    };
    for (const RECT& edge : edges) {
        FillRect(&edge, brush);
    }
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (rop != WHITENESS && rop != BLACKNESS) {
        return FALSE;
    }
    // A temporary brush is enough, as FillRect takes only its colour and the selected brush stays
    // as it was.
    CBrush brush;
    brush.CreateSolidBrush(rop == WHITENESS ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const RECT rect = Normalized(x, y, width, height);
    FillRect(&rect, &brush);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, DWORD rop)
{
    if (rop != SRCCOPY || source == nullptr || source->SourceImage() == nullptr) {
        return FALSE;
    }
    const POINT topLeft = ToDevice(x, y);
    // The mapping applies to the corner only; width and height count as device pixels, and the
    // source origin is passed on unmapped.
    const RECT target = Normalized(topLeft.x, topLeft.y, width, height);
    if (!IsRectEmpty(target)) {
        CopyImage(target, *source->SourceImage(), POINT{xSource, ySource});
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (font_ == nullptr || metrics == nullptr) {
        return FALSE;
    }
    *metrics = font_->metrics;
    return TRUE;
}

SIZE CDC::GetTextExtent(const std::string& text) const
{
    if (font_ == nullptr) {
        return SIZE{0, 0};
    }
    const QFontMetrics metrics(font_->font);
    // The length is passed explicitly, so a zero byte inside the text does not end the
    // measurement. The height is the font's cell height whatever the text, even when it is empty.
    return SIZE{metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))),
                font_->metrics.tmHeight};
}
