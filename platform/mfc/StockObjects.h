#pragma once

#include "mfc/CBrush.h"
#include "mfc/CFont.h"
#include "mfc/CPen.h"

// The shared stock objects; null for an index that names none. The stock font has no handle
// until a GUI application exists.
const CPen* GetStockPen(int index);
const CBrush* GetStockBrush(int index);
const CFont* GetStockFont(int index);
