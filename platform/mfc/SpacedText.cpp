/*
 * Measures the cell a text would fill and asks a record of taken boxes whether it is free. Titles
 * are tested against titles alone but recorded for labels too, so a later label yields to a title
 * while a title can still cover an earlier label. Titles and reservations therefore have to come
 * before the labels that must avoid them.
 */
#include "mfc/SpacedText.h"

#include <algorithm>

namespace {

// A title gives way this many lines at most; past them it is drawn where it stands.
constexpr int kTitleLines = 3;

} // namespace

LabelSpace::Box SpacedText::BoxOf(const RECT& cell)
{
    return {static_cast<double>(cell.left), static_cast<double>(cell.top), static_cast<double>(cell.right),
            static_cast<double>(cell.bottom)};
}

void SpacedText::Title(int x, int y, const std::string& text)
{
    RECT cell = dc_.TextBox(x, y, text);
    if (cell.left < surface_.left) {
        x += surface_.left - cell.left;
    } else if (cell.right > surface_.right) {
        // The shift is capped by the room at the left, so a title too wide keeps its start
        // visible: on a surface from 0 to 100, a cell from 20 to 130 moves by min(30, 20) = 20.
        x -= std::min(cell.right - surface_.right, cell.left - surface_.left);
    }
    cell = dc_.TextBox(x, y, text);
    const LONG line = cell.bottom - cell.top;
    int top = y;
    // With y = 10 and lines of 12 pixels, 10, 22 and 34 are tested and 46 is used untested.
    for (int moved = 0; moved < kTitleLines && !titles_.IsFree(BoxOf(cell)); ++moved) {
        top += line;
        cell = dc_.TextBox(x, top, text);
    }
    DrawTitleIn(cell, x, top, text);
}

BOOL SpacedText::TitleWhereFree(int x, int y, const std::string& text)
{
    const RECT cell = dc_.TextBox(x, y, text);
    if (!titles_.IsFree(BoxOf(cell))) {
        return FALSE;
    }
    return DrawTitleIn(cell, x, y, text);
}

BOOL SpacedText::DrawTitleIn(const RECT& cell, int x, int y, const std::string& text)
{
    titles_.Take(BoxOf(cell));
    space_.Take(BoxOf(cell));
    return dc_.TextOut(x, y, text);
}

void SpacedText::Reserve(int x, int y, const std::string& text)
{
    space_.Take(BoxOf(dc_.TextBox(x, y, text)));
}

BOOL SpacedText::Label(int x, int y, const std::string& text)
{
    const RECT cell = dc_.TextBox(x, y, text);
    const bool whole = cell.left >= surface_.left && cell.right <= surface_.right && cell.top >= surface_.top &&
                       cell.bottom <= surface_.bottom;
    // The test for whole comes first, so a label that would be cut off claims no space.
    if (!whole || !space_.Claim(BoxOf(cell))) {
        return FALSE;
    }
    return dc_.TextOut(x, y, text);
}
