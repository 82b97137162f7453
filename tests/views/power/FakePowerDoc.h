#pragma once

#include "document/TavDoc.h"

#include <cmath>
#include <string>
#include <vector>

// A document with 3D power data made up by the test: the theta table, the power curves about the
// optical axis and the centroid, the centroid's angles and the reference and total power.
class FakePowerDoc : public CTavDoc {
public:
    FakePowerDoc()
    {
        for (int i = 0; i < 3241; ++i) {
            theta[i] = static_cast<float>((i / 3240.0 - 0.5) * 3.141592653589793);
        }
    }

    // A curve about the optical axis rising linearly from 0 to `end` over its 1621 samples.
    void RampAboutAxis(float end)
    {
        axisCurve.assign(1621, 0.0F);
        for (int i = 0; i < 1621; ++i) {
            axisCurve[i] = end * static_cast<float>(i) / 1620.0F;
        }
    }

    void DoDataAcquisition() override {}
    LRESULT PollAcquisition(WPARAM, LPARAM) override { return 0; }
    void ResetDaq() override {}
    float* GetThetaTable() override { return theta.data(); }
    float* GetPowerInCone() override { return axisCurve.empty() ? nullptr : axisCurve.data(); }
    float* GetPowerVsAngle() override { return centroidCurve.empty() ? nullptr : centroidCurve.data(); }
    WORD GetPowerVsAngleCount() override { return static_cast<WORD>(centroidCurve.size()); }
    void GetCentroidAngles(float* thetaOut, float* phiOut) override
    {
        *thetaOut = centroidTheta;
        *phiOut = centroidPhi;
    }
    float GetTotalPower() override { return totalPower; }
    float GetReferencePower() override { return referencePower; }
    char* GetReferenceUnitText() override { return unit.data(); }

    std::vector<float> theta = std::vector<float>(3241);
    std::vector<float> axisCurve;
    std::vector<float> centroidCurve;
    float centroidTheta = 1.25F;
    float centroidPhi = 30.5F;
    float totalPower = 0.0F;
    float referencePower = 1.0F;
    std::string unit = "mW";
};
