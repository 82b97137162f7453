/*
 * Turns each drawing call into a record appended to one list. Pen, colours and font are copied at
 * the time of the call, so later changes to the context don't alter what was recorded.
 */
#include "mfc/RecordingDC.h"

#include "mfc/CBitmap.h"

void RecordingDC::DrawLine(POINT from, POINT to)
{
    primitives_.emplace_back(RecordedLine{from, to, CurrentPen()});
}

void RecordingDC::DrawArc(const RECT& box, POINT start, POINT end)
{
    primitives_.emplace_back(RecordedArc{box, start, end, CurrentPen()});
}

void RecordingDC::DrawText(const TextPlacement& placement)
{
    primitives_.emplace_back(
        RecordedText{placement, GetTextColor(), GetBkColor(), GetBkMode(), CurrentFont()->logFont});
}

void RecordingDC::FillSolid(const RECT& rect, COLORREF color)
{
    primitives_.emplace_back(RecordedFill{rect, color});
}

void RecordingDC::CopyImage(const RECT& target, const QImage& source, POINT sourceOrigin)
{
    const QSize size(target.right - target.left, target.bottom - target.top);
    // Copies just the pixels used, so the record doesn't depend on the source image afterwards.
    primitives_.emplace_back(RecordedCopy{target, source.copy(SourcePixels(source, sourceOrigin, size))});
}
