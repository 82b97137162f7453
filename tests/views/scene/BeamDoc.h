/*
 * Serves a made-up 3D set, a beam with the same profile in each scan, and notes which resolutions
 * were asked for.
 */
#pragma once

#include "support/ViewHarness.h"

#include <cmath>
#include <cstddef>
#include <vector>

// A document whose 3D set is a Gaussian beam over N = 8 scans; MFD mode on request.
class BeamDoc : public HarnessDoc {
public:
    BOOL Make3DGrid(int resolution, int* nTheta, int* nScans, float** theta, float** phi, float** values) override
    {
        // The three arrays pass to the caller, who has to delete[] them. On FALSE nothing is
        // allocated or written.
        constexpr float kPi = 3.14159265358979f;
        // Resolutions 0, 1 and 2 give 3240 / 27 + 1 = 121, 271 and 541 angles.
        const int steps[] = {27, 12, 6};
        if (resolution < 0 || resolution > 2) {
            return FALSE;
        }
        gridResolutions.push_back(resolution);
        *nTheta = 3240 / steps[resolution] + 1;
        *nScans = 9;
        *theta = new float[static_cast<std::size_t>(*nTheta)];
        *phi = new float[9];
        *values = new float[static_cast<std::size_t>(*nTheta) * 9];
        // Theta is in degrees, phi below in radians. The nine values of one angle lie side by
        // side.
        for (int i = 0; i < *nTheta; ++i) {
            (*theta)[i] = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(*nTheta - 1);
            for (int k = 0; k < 9; ++k) {
                const float t = (*theta)[i] / 20.0f;
                (*values)[i * 9 + k] = 4000.0f * std::exp(-t * t);
            }
        }
        // Eight steps need nine columns; the last stands at π.
        for (int k = 0; k < 9; ++k) {
            (*phi)[k] = static_cast<float>(k) * kPi / 8;
        }
        return TRUE;
    }
    BOOL IsMfdMode() override { return mfd; }
    float GetAngleRange(int) override { return 90.0f; }

    BOOL mfd = FALSE;
    // The resolution of every 3D set handed out, in order.
    std::vector<int> gridResolutions;
};
