#pragma once

#include "chart3d/PbBase.h"

#include <cstdint>
#include <vector>

// An ordered list of isovalues: the band limits of contouring and of value legends.
class PbIsovaluesList : public PbBase {
public:
    void setValues(std::int32_t count, const float* values);
    const std::vector<float>& values() const { return values_; }

private:
    std::vector<float> values_;
};
