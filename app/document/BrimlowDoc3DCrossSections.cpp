#include "document/BrimlowDoc.h"
#include "document/AngleConstants.h"

#include "document/FatalAllocation.h"
#include "document/GridSection.h"
#include "document/RadialGrid.h"
#include "document/VectorNorm.h"
#include "farfield/Dravenor.h"
#include "services/MessageBoxService.h"

#include <algorithm>
#include <cstddef>

namespace {

// Radius of the detector arc; any length serves, since the direction is normalised.
constexpr float kArcRadius = 6.62f;

// The vector of a direction given by its polar angle and azimuth in radians.
void DirectionVector(float theta, float phi, float* v)
{
    float r = kArcRadius;
    Dravenor_ChangeSystem(0, 1, 1, &r, &theta, &phi);
    v[0] = r;
    v[1] = theta;
    v[2] = phi;
}

// The direction of the first strict maximum of the grid.
void GridMaximumVector(const RadialGrid& grid, float* v)
{
    const std::size_t count = static_cast<std::size_t>(grid.ScanCount()) * RadialGrid::kRadialPoints;
    const float* const data = grid.Data();
    std::size_t best = 0;
    for (std::size_t p = 1; p < count; ++p) {
        if (data[p] > data[best]) {
            best = p;
        }
    }
    DirectionVector(grid.Theta()[best % RadialGrid::kRadialPoints], grid.Phi()[best / RadialGrid::kRadialPoints], v);
}

bool Normalise(float* v)
{
    const double norm = VectorNorm(v);
    if (!(norm > 0.0)) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        v[c] = static_cast<float>(v[c] / norm);
    }
    return true;
}

void ShowNoSection()
{
    ShowMessageBox("Cross sections cannot be determined for this vector!", "Invalid Vector Entry",
                   MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void CBrimlow32Doc::ComputeCrossSections(float rotation)
{
    const RadialGrid grid(m_3dSet.get(), AzimuthScanCount(), m_theta.get());
    float reference[3] = {};
    switch (m_crossSectionReference) {
    case 0:
        std::copy(std::begin(m_centroidVector), std::end(m_centroidVector), reference);
        break;
    case 1:
        GridMaximumVector(grid, reference);
        break;
    default:
        DirectionVector(static_cast<float>(m_userTheta / kDegreesPerRadian),
                        static_cast<float>(m_userPhi / kDegreesPerRadian), reference);
        break;
    }
    // A centroid that could not be found is the zero vector as well.
    if (!Normalise(reference)) {
        ShowNoSection();
        return;
    }
    float major[3];
    float minor[3];
    std::copy(std::begin(m_majorAxis), std::end(m_majorAxis), major);
    std::copy(std::begin(m_minorAxis), std::end(m_minorAxis), minor);
    if (rotation != 0.0f) {
        Dravenor_RotateVectors(major, minor, rotation);
    }
    // Both sections or neither: the axes never show sections of two different directions.
    GridSection sections[2] = {GridSection(kProfilePoints), GridSection(kProfilePoints)};
    if (!sections[0].Cut(grid, SectionReference{reference}, SectionAxis{major}) ||
        !sections[1].Cut(grid, SectionReference{reference}, SectionAxis{minor})) {
        ShowNoSection();
        return;
    }
    TakeCrossSection(0, sections[0]);
    TakeCrossSection(1, sections[1]);
}

void CBrimlow32Doc::TakeCrossSection(WORD axis, const GridSection& section)
{
    // A section may hold more points than a profile; the buffers never hold fewer than a profile.
    const std::size_t capacity = std::max<std::size_t>(section.Count(), kProfilePoints);
    m_profile[axis] = ZeroedOrFatal<float>(capacity);
    m_axisTheta[axis] = ZeroedOrFatal<float>(capacity);
    std::copy(section.Values(), section.Values() + section.Count(), m_profile[axis].get());
    std::copy(section.Angles(), section.Angles() + section.Count(), m_axisTheta[axis].get());
    m_pointCount[axis] = section.Count();
    m_phi[axis] = static_cast<float>((section.PlaneAzimuth() - kPi / 2.0) * kDegreesPerRadian);
    FindAxisPeak(axis);
}
