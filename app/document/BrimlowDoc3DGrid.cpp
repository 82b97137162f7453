/*
 * Thins the scans of m_3dSet into a coarser grid with its theta and phi axes, for one of three
 * resolutions. Values are stored theta by theta, the other way round from m_3dSet, which is stored
 * scan by scan. On success the caller owns the three arrays and frees them with delete[]; on FALSE
 * the outputs are untouched.
 */
#include "document/BrimlowDoc.h"
#include "document/AngleConstants.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Every how many profile points the grid of a resolution takes one; 0 for an unknown resolution.
int GridStep(int resolution)
{
    switch (resolution) {
    case 0:
        return 27;
    case 1:
        return 12;
    case 2:
        return 6;
    default:
        return 0;
    }
}

} // namespace

BOOL CBrimlow32Doc::Make3DGrid(int resolution, int* nTheta, int* nScans, float** theta, float** phi,
                               float** values)
{
    const int step = GridStep(resolution);
    if (step == 0) {
        return FALSE;
    }
    const int n = AzimuthScanCount();
    // The grid takes points 0, step, 2 * step and so on: 13 points with a step of 6 would give 0,
    // 6 and 12, so 3.
    const int thetas = (kProfilePoints - 1) / step + 1;
    const int scans = n + 1;
    std::unique_ptr<float[]> gridTheta(new (std::nothrow) float[thetas]);
    std::unique_ptr<float[]> gridPhi(new (std::nothrow) float[scans]);
    std::unique_ptr<float[]> gridValues(new (std::nothrow) float[static_cast<std::size_t>(thetas) * scans]);
    if (!gridTheta || !gridPhi || !gridValues) {
        return FALSE;
    }
    for (int t = 0; t < thetas; ++t) {
        gridTheta[t] = static_cast<float>(m_theta[t * step] * kDegreesPerRadian);
    }
    // Phi stays in radians, unlike theta above, and runs from 0 to about pi.
    const float phiStep = static_cast<float>(kPi / n);
    float azimuth = 0.0f;
    for (int k = 0; k < scans; ++k) {
        gridPhi[k] = azimuth;
        azimuth += phiStep;
    }
    for (int t = 0; t < thetas; ++t) {
        for (int k = 0; k < scans; ++k) {
            const float value = m_3dSet[static_cast<std::size_t>(k) * kProfilePoints + t * step];
            gridValues[static_cast<std::size_t>(t) * scans + k] = std::max(value, 0.0f);
        }
    }
    *nTheta = thetas;
    *nScans = scans;
    *theta = gridTheta.release();
    *phi = gridPhi.release();
    *values = gridValues.release();
    return TRUE;
}
