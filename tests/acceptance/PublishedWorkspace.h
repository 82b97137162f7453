#pragma once

#include "acceptance/ViewKinds.h"

#include <cstdint>
#include <string>
#include <vector>

// A data workspace composed byte by byte from the published file layout, apart from the program's
// own writer: the 40-byte header, the frame placement, the measurement (both axis profiles and a
// 3D set of azimuth scans of a Gaussian far field, with their noise peaks), then for each window
// its kind's type header, its placement and the records its kind keeps, with each kind's settings
// as a fresh window has them.
class PublishedWorkspace {
public:
    explicit PublishedWorkspace(std::uint16_t azimuthScans = 20);

    // A window of this kind, shown normally at this rectangle of the MDI client area.
    void Add(const ViewKind& kind, const std::int32_t (&normal)[4]);
    // Writes the file; false when it cannot.
    bool Save(const std::string& path) const;

private:
    void PutHeader(std::vector<char>& file) const;
    void PutMeasurement(std::vector<char>& file) const;

    std::uint16_t azimuthScans_;
    std::vector<std::vector<char>> windows_;
};

// A workspace of windows of these kinds side by side, written by PublishedWorkspace as
// `folder`/`name`.kvd.
std::string WrittenFromThePublishedLayout(const std::vector<ViewKind>& kinds, const std::string& folder,
                                          const std::string& name);
