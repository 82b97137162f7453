#include "resources/ButtonImages.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/FrameResources.h"
#include "resources/CommandIds.h"

#include <QtGlobal>
#include <iterator>

namespace {

// The one table of button pictures: every command on a toolbar, and the commands whose pictures
// a desktop user expects to find (Help, Recompute).
const ButtonImageResource kButtonImages[] = {
    {ID_FILE_NEW, ":/toolbar/new.svg"},
    {ID_FILE_OPEN, ":/toolbar/open.svg"},
    {ID_FILE_SAVE, ":/toolbar/save.svg"},
    {ID_EDIT_COPY, ":/toolbar/copy.svg"},
    {ID_FILE_PRINT, ":/toolbar/print.svg"},
    {ID_HELP_FINDER, ":/toolbar/help.svg"},
    {ID_APP_ABOUT, ":/toolbar/about.svg"},
    {ID_NEW_RECTANGULAR, ":/toolbar/view-rectangular.svg"},
    {ID_NEW_POLAR, ":/toolbar/view-polar.svg"},
    {ID_NEW_3D_POLAR, ":/toolbar/view-3d-polar.svg"},
    {ID_NEW_3D_RECTANGULAR, ":/toolbar/view-3d-surface.svg"},
    {ID_NEW_TOPOGRAPHIC, ":/toolbar/view-contour.svg"},
    {ID_NEW_BEAM_STATISTICS, ":/toolbar/view-statistics.svg"},
    {ID_NEW_TIME_STATISTICS, ":/toolbar/view-time-chart.svg"},
    {ID_NEW_POWER, ":/toolbar/view-power.svg"},
    {ID_NEW_NOTES, ":/toolbar/view-notes.svg"},
    {ID_START_COLLECTION, ":/toolbar/start.svg"},
    {ID_STOP_COLLECTION, ":/toolbar/stop.svg"},
    {ID_NORMALIZE, ":/toolbar/normalize.svg"},
    {ID_ZOOM_ANGLE, ":/toolbar/zoom-angle.svg"},
    {ID_COLORS, ":/toolbar/colors.svg"},
    {ID_RECOMPUTE, ":/toolbar/recompute.svg"},
    {ID_PARAMETERS, ":/toolbar/parameters.svg"},
    {ID_CENTROID, ":/toolbar/centroid.svg"},
    {ID_OPTICAL_AXIS, ":/toolbar/optical-axis.svg"},
    {ID_RESET_STATISTICS, ":/toolbar/reset-statistics.svg"},
    {ID_RESET_GRAPH, ":/toolbar/reset-graph.svg"},
    {ID_GRID_ON, ":/toolbar/grid-on.svg"},
    {ID_SHOW_CALCULATIONS, ":/toolbar/show-calculations.svg"},
    {ID_AXES, ":/toolbar/axes.svg"},
};

} // namespace

void InstallButtonImages()
{
    // The pictures are built into this static library; the call keeps the linker from dropping them.
    Q_INIT_RESOURCE(ToolBarIcons);
    InstallResources(kButtonImages, std::size(kButtonImages));
}
