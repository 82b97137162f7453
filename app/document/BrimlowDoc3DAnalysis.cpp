/*
 * Turns the scans in m_3dSet into centroid, axes and power curves, and holds the directions that
 * cross sections refer to. Compute3DCentroid drops the old RadialGrid, has FarFieldGrid build a
 * new one and passes it to the Dravenor routines, while PowerInCone integrates the scans directly.
 * Both take the noise from m_maxScanNoisePeak and the gain from gain3D, so these must belong to
 * the set being evaluated.
 */
#include "document/BrimlowDoc.h"
#include "document/AngleConstants.h"

#include "document/FatalAllocation.h"
#include "document/RadialGrid.h"
#include "document/VectorNorm.h"
#include "farfield/Dravenor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Counts times the solid angle to power at gain 0.
constexpr double kPowerScale = 43.8244;
constexpr WORD kInitialPowerVsAngleCount = 91;

// The noise offset the far-field library takes: the level truncated to a 16-bit integer.
short NoiseOffset(float level)
{
    // The negated test also catches NaN, which becomes 0. Beyond that, -40000 becomes -32768,
    // 40000 becomes 32767 and 12.9 becomes 12.
    if (!(level > -32768.0f)) {
        return level < 0.0f ? -32768 : 0;
    }
    return static_cast<short>(std::min(level, 32767.0f));
}

// Half the theta distance between the neighbours of profile point i; at either end, half the
// one step there.
double HalfNeighbourSpan(const float* theta, int i)
{
    const int before = std::max(i - 1, 0);
    const int after = std::min(i + 1, CBrimlow32Doc::kProfilePoints - 1);
    return std::fabs(theta[after] - theta[before]) / 2.0;
}

} // namespace

BOOL CBrimlow32Doc::Compute3DCentroid()
{
    // Nothing of an earlier set may survive a set without signal.
    std::fill(std::begin(m_centroidVector), std::end(m_centroidVector), 0.0f);
    std::fill(std::begin(m_majorAxis), std::end(m_majorAxis), 0.0f);
    std::fill(std::begin(m_minorAxis), std::end(m_minorAxis), 0.0f);
    m_centroidTheta = 0.0f;
    m_centroidPhi = 0.0f;
    m_powerVsAngleCount = kInitialPowerVsAngleCount;
    std::fill(m_powerVsAngle.get(), m_powerVsAngle.get() + kPowerVsAngleCapacity, 0.0f);

    // FarFieldGrid builds a grid only if none is held, so without this the grid of the previous
    // set would be evaluated again.
    m_radialGrid.reset();
    const RadialGrid& grid = FarFieldGrid();
    float centroid[3] = {};
    if (!Dravenor_ComputeCentroidPosition(grid.ScanCount(), RadialGrid::kRadialPoints, grid.Theta(), grid.Data(),
                                          centroid)) {
        return FALSE;
    }
    float r = centroid[0];
    float theta = centroid[1];
    float phi = centroid[2];
    // Only the copies are converted to polar form; centroid itself stays Cartesian for the axis
    // search and the norm.
    Dravenor_ChangeSystem(1, 1, 1, &r, &theta, &phi);
    float major[3] = {};
    float minor[3] = {};
    Dravenor_FindTwoAxis(RadialGrid::kRadialPoints, grid.ScanCount(), grid.Theta(), grid.Data(), centroid[0],
                         centroid[1], centroid[2], major, minor);
    std::copy(std::begin(major), std::end(major), m_majorAxis);
    std::copy(std::begin(minor), std::end(minor), m_minorAxis);
    const double norm = VectorNorm(centroid);
    if (!(norm > 0.0)) {
        return FALSE;
    }
    for (int c = 0; c < 3; ++c) {
        m_centroidVector[c] = static_cast<float>(centroid[c] / norm);
    }
    m_centroidTheta = static_cast<float>(theta * kDegreesPerRadian);
    m_centroidPhi = static_cast<float>(phi * kDegreesPerRadian);

    const std::unique_ptr<float[]> work = ZeroedOrFatal<float>(kPowerVsAngleCapacity);
    unsigned short count = 0;
    Dravenor_ComputePower(grid.ScanCount(), RadialGrid::kRadialPoints, grid.Theta(), grid.Data(), theta, phi,
                          NoiseOffset(m_maxScanNoisePeak), &count, work.get());
    const double factor = GainFactor(static_cast<short>(m_settings.gain3D)) * kPowerScale;
    m_powerVsAngleCount = std::min<WORD>(count, kPowerVsAngleCapacity);
    for (int i = 0; i < m_powerVsAngleCount; ++i) {
        m_powerVsAngle[i] = static_cast<float>(factor * work[i]);
    }

    // The direction is rewritten with phi at most 180 and a signed theta: theta 12, phi 250
    // becomes theta -12, phi 70, which is the same direction. The power curve above was computed
    // with the unfolded angles in radians.
    if (m_centroidPhi > 180.0f) {
        m_centroidPhi -= 180.0f;
        m_centroidTheta = -m_centroidTheta;
    }
    return TRUE;
}

const RadialGrid& CBrimlow32Doc::FarFieldGrid()
{
    if (!m_radialGrid) {
        m_radialGrid = std::make_unique<RadialGrid>(m_3dSet.get(), AzimuthScanCount(), m_theta.get());
    }
    return *m_radialGrid;
}

void CBrimlow32Doc::PowerInCone()
{
    const int n = AzimuthScanCount();
    constexpr int kCentre = kPowerInConePoints - 1;
    const float* const theta = m_theta.get();
    const float noise = m_maxScanNoisePeak;
    // Each profile point's excess over the noise, summed over the scans; the last scan repeats the
    // first azimuth turned by 180 degrees and is left out.
    std::vector<double> excess(kProfilePoints, 0.0);
    const auto scan = [this](int k) { return m_3dSet.get() + static_cast<std::size_t>(k) * kProfilePoints; };
    const auto above = [noise](float sample) { return static_cast<double>(std::max(0.0f, sample - noise)); };
    // Four scans to a pass over the sums, added in the order of the scans.
    int k = 0;
    // With n = 10 this loop takes scans 0 to 7 and the next one 8 and 9. Both add in scan order,
    // so the rounding does not depend on the grouping.
    for (; k + 4 <= n; k += 4) {
        const float* const s0 = scan(k);
        const float* const s1 = scan(k + 1);
        const float* const s2 = scan(k + 2);
        const float* const s3 = scan(k + 3);
        for (int i = 0; i < kProfilePoints; ++i) {
            excess[i] = excess[i] + above(s0[i]) + above(s1[i]) + above(s2[i]) + above(s3[i]);
        }
    }
    for (; k < n; ++k) {
        const float* const s = scan(k);
        for (int i = 0; i < kProfilePoints; ++i) {
            excess[i] += above(s[i]);
        }
    }
    std::vector<double> cone(kPowerInConePoints, 0.0);
    for (int i = 0; i < kProfilePoints; ++i) {
        // Points at equal distance from the centre share a ring: kCentre - 3 and kCentre + 3 both
        // go to cone[3]. The index stays in range only while a profile has at most 2 *
        // kPowerInConePoints - 1 points.
        cone[std::abs(i - kCentre)] += std::fabs(std::sin(theta[i])) * HalfNeighbourSpan(theta, i) * excess[i];
    }
    // One scan crosses both sides of the centre, so n scans over half a turn cover the full circle
    // and each stands for pi / n of azimuth.
    const double factor = GainFactor(static_cast<short>(m_settings.gain3D)) * kPowerScale * kPi / n;
    double inside = 0.0;
    for (int j = 0; j < kPowerInConePoints; ++j) {
        // The sum runs on from ring to ring: scaled rings of 2, 3 and 4 give cones of 2, 5 and 9.
        inside += cone[j] * factor;
        m_powerInCone[j] = static_cast<float>(inside);
    }
}

float* CBrimlow32Doc::GetPowerInCone()
{
    return m_powerInCone.get();
}

void CBrimlow32Doc::GetCentroidAngles(float* theta, float* phi)
{
    *theta = m_centroidTheta;
    *phi = m_centroidPhi;
}

float* CBrimlow32Doc::GetPowerVsAngle()
{
    return m_powerVsAngle.get();
}

WORD CBrimlow32Doc::GetPowerVsAngleCount()
{
    return m_powerVsAngleCount;
}

// ComputeCrossSections takes 0 as the centroid, 1 as the grid maximum and any other value as the
// user direction.
void CBrimlow32Doc::SetCrossSectionReference(WORD reference)
{
    m_crossSectionReference = reference;
}

WORD CBrimlow32Doc::GetCrossSectionReference()
{
    return m_crossSectionReference;
}

// Both angles are in degrees; ComputeCrossSections converts them to radians.
void CBrimlow32Doc::SetUserDirection(float theta, float phi)
{
    m_userTheta = theta;
    m_userPhi = phi;
}

void CBrimlow32Doc::GetUserDirection(float* theta, float* phi)
{
    *theta = m_userTheta;
    *phi = m_userPhi;
}
