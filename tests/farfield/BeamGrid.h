#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace farfield_test {

struct Vec3 {
    double x;
    double y;
    double z;
};

double Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec3 Normalised(const Vec3& v);
Vec3 Direction(double theta, double phi);
// Angle between two directions, in radians.
double AngleBetween(const Vec3& a, const Vec3& b);

// The polar table of the program's radial scans: nTheta columns 1/18 degree apart from the pole.
std::vector<float> SystemThetaTable(unsigned nTheta = 1621);

// A far-field grid, phi-major, row j at azimuth j * 2pi / (nPhi - 1).
struct BeamGrid {
    unsigned short nPhi = 0;
    unsigned short nTheta = 0;
    std::vector<float> theta;
    std::vector<float> data;

    double Azimuth(unsigned j) const;
    Vec3 PointDirection(unsigned j, unsigned i) const;
    float& At(unsigned j, unsigned i) { return data[static_cast<std::size_t>(j) * nTheta + i]; }
    float At(unsigned j, unsigned i) const { return data[static_cast<std::size_t>(j) * nTheta + i]; }
};

BeamGrid MakeGrid(unsigned nPhi, std::vector<float> theta,
                  const std::function<double(const Vec3&)>& intensity);

// A Gaussian beam about axis with 1/e^2 half-widths a along e1 and b along e2 (radians).
struct EllipticalBeam {
    Vec3 axis;
    Vec3 e1;
    Vec3 e2;
    double a;
    double b;
    double operator()(const Vec3& p) const;
};

// The beam of the given widths whose axis points at (tilt, azimuth) and whose first transverse
// axis is turned by orientation from the meridian direction.
EllipticalBeam MakeEllipticalBeam(double tilt, double azimuth, double orientation, double a,
                                  double b);

// A measured set as it looks: the elliptical beam (orientation 0.3, widths 0.2 and 0.12) at
// (tilt, azimuth) over uniform noise in [noiseLow, noiseHigh), on nPhi rows of the system's polar
// table; with notANumberEvery > 0, every so many samples are not a number.
struct MeasuredBeam {
    const char* name;
    double tilt, azimuth;
    unsigned nPhi;
    double noiseLow, noiseHigh;
    std::size_t notANumberEvery;
};

BeamGrid MakeMeasuredGrid(const MeasuredBeam& beam, unsigned seed);

// The beams the fast kernels are checked on: the benchmark's, one centred on the pole, one tilted
// past 45 degrees, and one with samples that are negative or not a number.
extern const MeasuredBeam kMeasuredBeams[4];

} // namespace farfield_test
