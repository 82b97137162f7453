/*
 * Supplies the constant rows of view kinds, with their resources, limits and messages.
 */
#include "shell/ViewKindRows.h"

#include "resources/CommandIds.h"
#include "views/common/ViewKind.h"

namespace {
constexpr UINT IDS_MAX_3D_WINDOWS = 10393;
constexpr UINT IDS_MAX_TIME_STATISTICS_WINDOWS = 10394;
} // namespace

// Notes may fill all 20 windows the frame allows; their own limit is met first, so no message
// appears.
const std::array<ViewKindRow, 8> kViewKindRows = {{
    {VIEW_TIME_STATISTICS, IDR_TIME_STATISTICS, 15, IDS_MAX_TIME_STATISTICS_WINDOWS},
    {VIEW_RECTANGULAR, IDR_RECTANGULAR, 1, 0},
    {VIEW_NOTES, IDR_NOTES, 20, 0},
    {VIEW_POWER, IDR_POWER, 1, 0},
    {VIEW_BEAM_STATISTICS, IDR_BEAM_STATISTICS, 1, 0},
    {VIEW_3D, IDR_3D, 2, IDS_MAX_3D_WINDOWS},
    {VIEW_POLAR, IDR_POLAR, 1, 0},
    {VIEW_TOPOGRAPHIC, IDR_TOPOGRAPHIC, 1, IDS_MAX_3D_WINDOWS},
}};
