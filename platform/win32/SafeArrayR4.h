#pragma once

#include <utility>
#include <vector>

// A one-dimensional array of floats with lower bound 0, handed to the caller whole.
class SafeArrayR4 {
public:
    SafeArrayR4() = default;
    explicit SafeArrayR4(std::vector<float> values) : values_(std::move(values)) {}

    long LowerBound() const { return 0; }
    long Count() const { return static_cast<long>(values_.size()); }
    const std::vector<float>& Values() const { return values_; }

private:
    std::vector<float> values_;
};
