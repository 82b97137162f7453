/*
 * Hands out shared pens, brushes and one font, each a static object that gets its handle at the
 * first request. Callers receive a pointer to the shared object and must not delete it. Pens and
 * brushes keep their handles, while the font gives its handle up when the application ends.
 */
#include "mfc/StockObjects.h"

#include <QCoreApplication>
#include <cstring>

namespace {

// Creates a handle only while the pen has none, so repeated requests share one pen.
const CPen* MakePen(CPen& pen, COLORREF color)
{
    if (pen.GetSafeHandle() == nullptr) {
        pen.CreatePen(PS_SOLID, 0, color);
    }
    return &pen;
}

const CBrush* MakeBrush(CBrush& brush, COLORREF color)
{
    if (brush.GetSafeHandle() == nullptr) {
        brush.CreateSolidBrush(color);
    }
    return &brush;
}

CFont& SystemFont()
{
    static CFont system;
    return system;
}

// Fonts hold font-engine data of the application; the stock font lets go of it before the
// application ends.
void ReleaseSystemFont()
{
    SystemFont().DeleteObject();
}

} // namespace

const CPen* GetStockPen(int index)
{
    static CPen white;
    static CPen black;
    switch (index) {
    case WHITE_PEN:
        return MakePen(white, RGB(255, 255, 255));
    case BLACK_PEN:
        return MakePen(black, RGB(0, 0, 0));
    default:
        return nullptr;
    }
}

const CBrush* GetStockBrush(int index)
{
    static CBrush white;
    static CBrush lightGray;
    static CBrush black;
    switch (index) {
    case WHITE_BRUSH:
        return MakeBrush(white, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return MakeBrush(lightGray, RGB(192, 192, 192));
    case BLACK_BRUSH:
        return MakeBrush(black, RGB(0, 0, 0));
    default:
        return nullptr;
    }
}

const CFont* GetStockFont(int index)
{
    if (index != SYSTEM_FONT) {
        return nullptr;
    }
    CFont& system = SystemFont();
    if (system.GetSafeHandle() == nullptr) {
        LOGFONT logFont{};
        logFont.lfHeight = 16;
        logFont.lfWeight = FW_BOLD;
        std::strcpy(logFont.lfFaceName, "MS Sans Serif");
        if (system.CreateFontIndirect(&logFont)) {
            // Registered only after a successful creation, so one routine matches one handle. Qt
            // runs it while the application object is being destroyed; a request under a later
            // application finds no handle and creates the font again.
            qAddPostRoutine(ReleaseSystemFont);
        }
    }
    // Returned even when creation failed, so a non-null font does not promise a handle; the next
    // call tries again.
    return &system;
}
