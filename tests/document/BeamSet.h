#pragma once

#include "farfield/BeamGrid.h"

#include <functional>

class CBrimlow32Doc;

namespace document_test {

// Makes the document hold n + 1 azimuth scans of the beam: scan k at azimuth k * pi / n, point i
// at the document's signed theta, so that the scan runs through the pole.
void FillBeamSet(CBrimlow32Doc& doc, int n, const std::function<double(const farfield_test::Vec3&)>& beam);

} // namespace document_test
