#pragma once

#include "document/RadialGrid.h"

#include <memory>

// The two directions that set a section's plane, each three Cartesian components of unit length.
// They are types of their own, so that one cannot be given in the other's place: the angles run
// from the reference, and the plane holds the axis.
struct SectionReference {
    const float (&xyz)[3];
};
struct SectionAxis {
    const float (&xyz)[3];
};

// A cross section of a radial grid along a great circle: its points in ascending angle from the
// reference, with the grid's intensity there, and the azimuth of its plane once the reference
// stands at the pole. The grid brings its own extents and the section its own buffers.
class GridSection {
public:
    // Room for the points of a great circle sampled as a profile of `samples` points.
    explicit GridSection(int samples);

    // False, with the section as it was, when there is none: parallel directions, no point inside
    // the measured cap.
    bool Cut(const RadialGrid& grid, SectionReference reference, SectionAxis axis);

    unsigned short Count() const { return count_; }
    const float* Angles() const { return angles_.get(); }
    const float* Values() const { return values_.get(); }
    float PlaneAzimuth() const { return planeAzimuth_; }

private:
    int samples_;
    std::unique_ptr<float[]> angles_;
    std::unique_ptr<float[]> values_;
    unsigned short count_ = 0;
    float planeAzimuth_ = 0.0f;
};
