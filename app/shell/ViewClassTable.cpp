/*
 * Turns a kind number into a new view through a small table of creation functions; a kind without
 * a row falls through to CTavView.
 */
#include "shell/ViewClassTable.h"

#include "views/NoteView.h"
#include "views/PowerView.h"
#include "views/ViewKind.h"

#include <algorithm>
#include <iterator>

namespace {

struct ViewClassRow {
    WORD kind;
    CView* (*create)();
};

// Gives each class a plain function of the one signature that the table's pointer can hold.
template <class View>
CView* NewView()
{
    return new View;
}

// One row per view class the program holds.
constexpr ViewClassRow kViewClasses[] = {
    {VIEW_POWER, &NewView<CPowerView>},
    {VIEW_NOTES, &NewView<CNoteView>},
};

} // namespace

CView* CreateViewOfKind(WORD kind)
{
    const auto row = std::find_if(std::begin(kViewClasses), std::end(kViewClasses),
                                  [kind](const ViewClassRow& r) { return r.kind == kind; });
    return row != std::end(kViewClasses) ? row->create() : new CTavView(kind);
}
