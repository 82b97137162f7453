#pragma once

#include <vector>

// The far field of the fundamental mode of a step-index fibre: the near field J0 in the core and
// K0 in the cladding, matched at the core's edge, taken to angles by a Hankel transform.
class StepIndexFibre {
public:
    StepIndexFibre(double coreRadiusUm, double numericalAperture, double wavelengthNm);

    // Intensity at the polar angle theta (radians, 0 to π/2), 1 on the axis.
    double FarField(double theta) const;

    double V() const { return v_; }

private:
    double NearField(double r) const;
    double Transform(double q) const;
    double ComputedFarField(double theta) const;

    double a_;
    double lambda_;
    double v_;
    double u_ = 0.0;
    double w_ = 0.0;
    std::vector<double> radii_;
    std::vector<double> fieldTimesRadius_;
    double onAxis_ = 1.0;
    // The intensity from 0 to 90°, interpolated between its samples.
    std::vector<double> table_;
};
