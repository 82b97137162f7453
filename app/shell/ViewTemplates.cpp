/*
 * Builds the document template and the class test for a view kind. Small function templates are
 * instantiated per kind and collected in kFactories, where MakeViewTemplate and ViewClassOf look
 * the kind up at run time. A new kind needs a row there, and a MakeView specialization if it has
 * its own class.
 */
#include "shell/ViewTemplates.h"

#include "document/BrimlowDoc.h"
#include "shell/ActiveDocTemplate.h"
#include "views/beamstats/BeamData.h"
#include "views/scene/Model3dView.h"
#include "views/notes/NoteView.h"
#include "views/profile/PolarView.h"
#include "views/power/PowerView.h"
#include "views/profile/PrflView.h"
#include "views/timestats/TimeStatView.h"
#include "views/scene/TopoView.h"
#include "views/common/ViewFrame.h"
#include "views/common/ViewKind.h"

#include <algorithm>
#include <iterator>

namespace {

// Compares the reported kind, not the C++ class, so a plain CTavView made for a kind counts as one
// of that kind.
template <WORD Kind>
bool IsViewOfKind(const CView* view)
{
    const auto* tavView = dynamic_cast<const CTavView*>(view);
    return tavView != nullptr && tavView->GetViewKind() == Kind;
}

// The kind's own view class; the base view for a kind without one.
template <WORD Kind>
CView* MakeView()
{
    return new CTavView(Kind);
}

// The specializations must stand before FactoryFor, whose use instantiates MakeView for these
// kinds.
template <>
CView* MakeView<VIEW_RECTANGULAR>()
{
    return new CPrflView;
}

template <>
CView* MakeView<VIEW_POLAR>()
{
    return new CPolarView;
}

template <>
CView* MakeView<VIEW_POWER>()
{
    return new CPowerView;
}

template <>
CView* MakeView<VIEW_NOTES>()
{
    return new CNoteView;
}

template <>
CView* MakeView<VIEW_BEAM_STATISTICS>()
{
    return new CBeamData;
}

template <>
CView* MakeView<VIEW_TIME_STATISTICS>()
{
    return new CTimeStatView;
}

template <>
CView* MakeView<VIEW_3D>()
{
    return new C3dView;
}

template <>
CView* MakeView<VIEW_TOPOGRAPHIC>()
{
    return new C2dView;
}

template <WORD Kind>
CActiveDocTemplate* MakeTemplate(UINT resourceId)
{
    // Document and frame classes are the same for every kind; only the view maker differs.
    return new CActiveDocTemplate(
        resourceId, [] { return new CBrimlow32Doc; }, [] { return new CViewFrame; }, &MakeView<Kind>);
}

struct KindFactory {
    WORD kind;
    CActiveDocTemplate* (*make)(UINT);
    ViewClassTest viewClass;
};

template <WORD Kind>
constexpr KindFactory FactoryFor()
{
    // One template argument fills all three fields, so a row cannot pair one kind with another's
    // functions.
    return {Kind, &MakeTemplate<Kind>, &IsViewOfKind<Kind>};
}

constexpr KindFactory kFactories[] = {
    FactoryFor<VIEW_RECTANGULAR>(),     FactoryFor<VIEW_POLAR>(), FactoryFor<VIEW_3D>(),
    FactoryFor<VIEW_TOPOGRAPHIC>(),     FactoryFor<VIEW_BEAM_STATISTICS>(), FactoryFor<VIEW_POWER>(),
    FactoryFor<VIEW_NOTES>(),           FactoryFor<VIEW_TIME_STATISTICS>(),
};

// The kind must have a row in kFactories, because the search result is dereferenced directly.
const KindFactory& FactoryOf(WORD kind)
{
    return *std::find_if(std::begin(kFactories), std::end(kFactories), [kind](const KindFactory& f) { return f.kind == kind; });
}

} // namespace

CActiveDocTemplate* MakeViewTemplate(WORD kind, UINT resourceId)
{
    return FactoryOf(kind).make(resourceId);
}

ViewClassTest ViewClassOf(WORD kind)
{
    return FactoryOf(kind).viewClass;
}
