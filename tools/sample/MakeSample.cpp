// Writes a sample measurement: the far field of a step-index fibre on two perpendicular axes and a
// 3D set of 50 azimuth scans, with detector noise, as a workspace with one Rectangular View. With
// --most-scans, the 3D set has 200 scans; with --contour-surface, it has 200 scans and the
// workspace one maximised 3D Rectangular View at High resolution in contour mode.

#include "StepIndexFibre.h"

#include "SampleFrame.h"

#include "document/BrimlowDoc.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "shell/WorkspaceWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint16_t kAzimuthScans = 50;
constexpr std::uint16_t kMostAzimuthScans = 200;
constexpr double kPeakCounts = 180.0;
constexpr double kNoiseCounts = 0.4;
// The core is slightly elliptical, so the 3D set has two distinct principal axes.
constexpr double kEllipticity = 0.04;

class SampleMaker {
public:
    explicit SampleMaker(std::uint16_t azimuthScans) : azimuthScans_(azimuthScans), fibre_(4.1, 0.12, 1310.0) {}

    void Fill(CBrimlow32Doc& doc)
    {
        CScanSettings& s = doc.m_settings;
        s.azimuthScans = azimuthScans_;
        s.scanMode = 2;
        s.gain = 20;
        s.gain3D = 20;
        s.wavelength = 1310.0f;
        s.has3DData = 1;
        s.noisePeak[0] = s.noisePeak[1] = static_cast<float>(3.0 * kNoiseCounts);
        doc.FreeBuffers();
        doc.AllocateBuffers();
        doc.BuildThetaTable();
        Scan(doc.m_profile[0].get(), 0.0);
        Scan(doc.m_profile[1].get(), kPi / 2.0);
        doc.m_pointCount[0] = doc.m_pointCount[1] = CBrimlow32Doc::kProfilePoints;
        for (int k = 0; k <= azimuthScans_; ++k) {
            Scan(&doc.m_3dSet[static_cast<std::size_t>(k) * CBrimlow32Doc::kProfilePoints], k * kPi / azimuthScans_);
            doc.m_scanNoisePeaks[k] = static_cast<float>(3.0 * kNoiseCounts);
        }
        // As a 3D acquisition leaves it: the total power is the power within 90°.
        doc.Compute3DCentroid();
        doc.PowerInCone();
        s.totalPower = doc.GetPowerInCone()[CBrimlow32Doc::kPowerInConePoints - 1];
        s.totalPowerGain = s.gain;
    }

private:
    // One diametral scan in the plane at azimuth phi: theta from -90° to +90°, 1/18° apart.
    void Scan(float* profile, double phi)
    {
        const double scale = 1.0 + kEllipticity * std::cos(2.0 * phi);
        for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
            const double theta = (static_cast<double>(i) / (CBrimlow32Doc::kProfilePoints - 1) - 0.5) * kPi;
            const double counts = kPeakCounts * fibre_.FarField(std::fmin(std::fabs(theta) * scale, kPi / 2.0)) + noise_(random_);
            profile[i] = static_cast<float>(std::fmax(0.0, counts));
        }
    }

    std::uint16_t azimuthScans_;
    StepIndexFibre fibre_;
    std::mt19937 random_{3761};
    std::normal_distribution<double> noise_{0.0, kNoiseCounts};
};

} // namespace

int main(int argc, char** argv)
{
    const bool surface = argc == 3 && std::strcmp(argv[1], "--contour-surface") == 0;
    const bool mostScans = surface || (argc == 3 && std::strcmp(argv[1], "--most-scans") == 0);
    if (argc != 2 && !mostScans) {
        std::fprintf(stderr, "usage: %s [--most-scans | --contour-surface] <workspace file to write>\n", argv[0]);
        return 2;
    }
    const char* path = argv[argc - 1];
    CWinApp app("Tessarine Viewer");
    InstallStringTable();
    SampleFrame frame(surface ? SampleView::ContourSurface : SampleView::Profile);
    CBrimlow32Doc& doc = frame.Document();
    SampleMaker(mostScans ? kMostAzimuthScans : kAzimuthScans).Fill(doc);
    if (!SaveWorkspace(frame, path)) {
        std::fprintf(stderr, "could not write %s\n", path);
        return 1;
    }
    return 0;
}
