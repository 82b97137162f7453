#pragma once

#include "mfc/CListCtrl.h"
#include "views/beamstats/BeamStatTables.h"

// The Beam Statistics table: a report list that also keeps the parameter code of each row, and
// those of the layout before the last rebuild, by which row limits carry over.
class CStatListCtrl : public CListCtrl {
public:
    // A left-aligned column as wide as its heading plus 15 pixels.
    int InsertColumnAutoWidth(const char* text, int index);
    // Widens each column narrower than its widest cell plus the heading's 15 pixels, so every
    // value shows whole; wider columns (dragged by the user) keep their width.
    void FitColumnsToCells();
    // The heading of a column, at most 32 characters.
    CString GetColumnText(int index) const;
    // Column 0 inserts the row with the text; other columns set the cell. An image other than -1
    // goes on the row as well.
    void SetCellText(int row, int column, const char* text, int image = -1);
    void SetRowImage(int row, int image);

    int m_codes[kBeamRowSlots] = {};
    int m_lastRow = -1;
    int m_previousCodes[kBeamRowSlots] = {};
    int m_previousLastRow = -1;
};
