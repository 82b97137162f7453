/*
 * Stores a pen's style once; another CreatePen is refused until Release.
 */
#include "mfc/CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (created_ || (style != PS_SOLID && style != PS_DOT) || width < 0) {
        return FALSE;
    }
    style_ = PenStyle{style, width, color};
    created_ = true;
    return TRUE;
}
