#pragma once

#include <cstdint>
#include <string>

// How a kit prints numbers: fixed-point with a power-of-ten scale and a number of decimals.
class PbNumericDisplayFormat {
public:
    enum FormatType : std::int32_t { FLOAT_FORMAT = 1 };

    // The value printed is value / 10^tenPower with `decimals` digits after the point.
    void setFormat(FormatType type, std::int32_t tenPower, std::int32_t decimals);
    std::string format(float value) const;

    FormatType type() const { return type_; }
    std::int32_t tenPower() const { return tenPower_; }
    std::int32_t decimals() const { return decimals_; }

private:
    FormatType type_ = FLOAT_FORMAT;
    std::int32_t tenPower_ = 0;
    std::int32_t decimals_ = 1;
};
