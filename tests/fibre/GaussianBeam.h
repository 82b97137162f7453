#pragma once

#include <cmath>
#include <vector>

// Far-field profiles with known fibre parameters, shared by the tests and the benchmark.

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

struct FarFieldProfile {
    std::vector<float> power;
    std::vector<float> angle;

    unsigned short Count() const { return static_cast<unsigned short>(power.size()); }
};

// The instrument's grid: `samples` angles 1/18 degree apart, centred on the axis (odd count).
inline std::vector<float> ScanAngles(int samples)
{
    std::vector<float> angle(samples);
    for (int i = 0; i < samples; ++i) {
        angle[i] = static_cast<float>((i - samples / 2) * kDegree / 18.0);
    }
    return angle;
}

template <typename PowerAt>
FarFieldProfile Sampled(int samples, PowerAt powerAt)
{
    FarFieldProfile profile{{}, ScanAngles(samples)};
    for (float theta : profile.angle) {
        profile.power.push_back(static_cast<float>(powerAt(theta)));
    }
    return profile;
}

// A Gaussian beam of mode-field radius w: P = peak * exp(-2 pi^2 w^2 sin^2(theta) / lambda^2).
// Its Petermann II diameter is exactly 2w, its near field exp(-2 r^2 / w^2), its effective area pi w^2.
inline FarFieldProfile GaussianBeam(int samples, double radiusMicrometres, double wavelengthNanometres,
                                    double peak = 255.0)
{
    const double scale = kPi * radiusMicrometres * 1000.0 / wavelengthNanometres;
    return Sampled(samples, [&](double theta) {
        const double q = std::sin(theta);
        return peak * std::exp(-2.0 * scale * scale * q * q);
    });
}

constexpr int kProfileSamples = 1621;
constexpr double kModeFieldRadius = 5.2; // micrometres
constexpr double kWavelength = 1550.0;   // nanometres
