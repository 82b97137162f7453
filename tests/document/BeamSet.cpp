/*
 * Samples a beam function into a document's 3D set, one row of theta points for each azimuth scan.
 */
#include "BeamSet.h"

#include "document/BrimlowDoc.h"

namespace document_test {

void FillBeamSet(CBrimlow32Doc& doc, int n, const std::function<double(const farfield_test::Vec3&)>& beam)
{
    constexpr double kPi = 3.141592653589793;
    doc.m_settings.azimuthScans = static_cast<std::uint16_t>(n);
    // The buffers are sized by the scan count, so it is set before they are released and allocated
    // again.
    doc.FreeBuffers();
    doc.AllocateBuffers();
    doc.BuildThetaTable();
    for (int k = 0; k <= n; ++k) {
        const double phi = k * kPi / n;
        for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
            doc.m_3dSet[k * CBrimlow32Doc::kProfilePoints + i] =
                static_cast<float>(beam(farfield_test::Direction(doc.m_theta[i], phi)));
        }
    }
}

} // namespace document_test
