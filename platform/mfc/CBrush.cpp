/*
 * Creates the brush once; a second call fails and keeps the first colour.
 */
#include "mfc/CBrush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (created_) {
        return FALSE;
    }
    color_ = color;
    created_ = true;
    return TRUE;
}
