#pragma once

#include "mfc/CBitmap.h"
#include "mfc/CBrush.h"
#include "mfc/CFont.h"
#include "mfc/CPen.h"
#include "win32/WindowTypes.h"

#include <QImage>
#include <memory>
#include <string>

// A text as TextOut places it: the reference point and alignment it was given and the cell
// (advance width x cell height) that the alignment puts the text in, in device pixels.
struct TextPlacement {
    POINT origin;
    UINT align;
    RECT cell;
    int baseline;
    std::string text;
};

// A drawing target with the state the drawing code relies on: the selected pen, brush, font and
// bitmap, text and background colours, background mode, text alignment, mapping and the current
// position. Subclasses only put primitives on their surface; the state lives here. A fresh
// context has the black pen, the white brush, the system font, black text on a white opaque
// background, left/top alignment, the identity mapping and the current position (0, 0).
class CDC {
public:
    CDC();
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Each returns the object selected before, or null (and changes nothing) for an object that
    // has not been created.
    const CPen* SelectObject(const CPen* pen);
    const CBrush* SelectObject(const CBrush* brush);
    const CFont* SelectObject(const CFont* font);
    // Only memory contexts hold bitmaps; null selects none.
    CBitmap* SelectObject(CBitmap* bitmap) { return SelectBitmap(bitmap); }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return backgroundColor_; }
    int SetBkMode(int mode);
    int GetBkMode() const { return backgroundMode_; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return textAlign_; }

    // The mapping: in MM_ANISOTROPIC a logical point p lands at
    // viewportOrigin + p * viewportExtent / windowExtent (per axis, extents not 0); else at p.
    int SetMapMode(int mode);
    int GetMapMode() const { return mapMode_; }
    SIZE SetWindowExt(int cx, int cy);
    SIZE SetViewportExt(int cx, int cy);
    POINT SetViewportOrg(int x, int y);

    POINT MoveTo(int x, int y);
    POINT GetCurrentPosition() const { return position_; }
    // A line with the selected pen from the current position, leaving out its end pixel; the end
    // becomes the current position.
    BOOL LineTo(int x, int y);
    // The part of the ellipse in the box (right and bottom exclusive) from the start radial
    // counter-clockwise to the end radial; the whole ellipse when both radials coincide.
    BOOL Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // UTF-8 text in the selected font and text colour; in OPAQUE mode its cell is first filled
    // with the background colour. FALSE when the selected font has no handle.
    BOOL TextOut(int x, int y, const std::string& text);
    // The cell TextOut would give the text at (x, y), in device pixels; empty without a font.
    RECT TextBox(int x, int y, const std::string& text) const;
    // Right and bottom exclusive; nothing for an empty rectangle or a brush without a handle.
    void FillRect(const RECT* rect, const CBrush* brush);
    // A one-pixel border just inside the rectangle.
    void FrameRect(const RECT* rect, const CBrush* brush);
    // WHITENESS or BLACKNESS over the rectangle; FALSE for other operations.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // SRCCOPY from a memory context's bitmap; FALSE for other operations or a source without one.
    BOOL BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, DWORD rop);

    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    // Advance width and cell height of the text in the selected font; {0, 0} without a font.
    SIZE GetTextExtent(const std::string& text) const;

    const PenStyle& CurrentPen() const { return pen_; }
    COLORREF CurrentBrushColor() const { return brushColor_; }
    // The selected font, or null when the context has none that could be made.
    const ResolvedFont* CurrentFont() const { return font_.get(); }
    // The pixels of the selected bitmap, or null.
    virtual const QImage* SourceImage() const { return nullptr; }

protected:
    virtual CBitmap* SelectBitmap(CBitmap* bitmap);
    // Primitives in device pixels, with the state above in effect.
    virtual void DrawLine(POINT from, POINT to) = 0;
    virtual void DrawArc(const RECT& box, POINT start, POINT end) = 0;
    virtual void DrawText(const TextPlacement& placement) = 0;
    virtual void FillSolid(const RECT& rect, COLORREF color) = 0;
    virtual void CopyImage(const RECT& target, const QImage& source, POINT sourceOrigin) = 0;

private:
    POINT ToDevice(int x, int y) const;

    const CPen* selectedPen_;
    const CBrush* selectedBrush_;
    const CFont* selectedFont_;
    PenStyle pen_;
    COLORREF brushColor_;
    std::shared_ptr<const ResolvedFont> font_;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF backgroundColor_ = RGB(255, 255, 255);
    int backgroundMode_ = OPAQUE;
    UINT textAlign_ = TA_LEFT | TA_TOP;
    int mapMode_ = MM_TEXT;
    SIZE windowExtent_{1, 1};
    SIZE viewportExtent_{1, 1};
    POINT viewportOrigin_{0, 0};
    POINT position_{0, 0};
};
