/*
 * Owns the buffers for a section of a radial grid and has Dravenor_ComputeIntersectionData fill
 * them, along with the point count and the plane azimuth.
 */
#include "document/GridSection.h"

#include "document/FatalAllocation.h"
#include "farfield/Dravenor.h"

#include <cstddef>

// Both buffers get two places per sample: 100 samples make room for 200 points.
GridSection::GridSection(int samples)
    : samples_(samples),
      angles_(ZeroedOrFatal<float>(2 * static_cast<std::size_t>(samples))),
      values_(ZeroedOrFatal<float>(2 * static_cast<std::size_t>(samples)))
{
}

bool GridSection::Cut(const RadialGrid& grid, SectionReference reference, SectionAxis axis)
{
    return Dravenor_ComputeIntersectionData(reference.xyz, axis.xyz, grid.Theta(), grid.Data(),
                                            RadialGrid::kRadialPoints, grid.ScanCount(), samples_,
                                            &count_, angles_.get(), values_.get(), &planeAzimuth_) != 0;
}
