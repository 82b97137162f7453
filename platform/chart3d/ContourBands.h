#pragma once

#include <Inventor/SbVec3f.h>

#include <functional>
#include <vector>

// Cuts triangles of a linearly interpolated scalar field along sorted levels. Band 0 lies below
// levels[0], band b (1 ≤ b ≤ levels.size()) from levels[b − 1] up to the next level.
class ContourBands {
public:
    struct Vertex {
        SbVec3f position;
        float value;
    };
    using Polygon = std::vector<Vertex>;
    // Receives each piece with its band; pieces of zero area are not reported.
    using Sink = std::function<void(const Polygon& piece, int band)>;

    // `levels` are sorted and repeated values merged here.
    explicit ContourBands(std::vector<float> levels);

    void cutTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Sink& sink) const;
    int bandOf(float value) const;
    const std::vector<float>& levels() const { return levels_; }

private:
    std::vector<float> levels_;
};
