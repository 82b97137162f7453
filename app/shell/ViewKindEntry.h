#pragma once

#include "win32/WinTypes.h"

class CDocTemplate;
class CView;

// Whether a view is of one view class (or a class derived from it).
using ViewClassTest = bool (*)(const CView* view);

template <typename View>
bool IsViewOfClass(const CView* view)
{
    return dynamic_cast<const View*>(view) != nullptr;
}

// One row of the main frame's view-kind table; a row without a template is not registered.
struct ViewKindEntry {
    CDocTemplate* docTemplate = nullptr;
    ViewClassTest viewClass = nullptr;
    int maxOpen = 0;
    UINT limitMessage = 0;
};
