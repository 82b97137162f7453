/*
 * Divides a value by a power of ten in double precision and prints it in fixed-point form: 12340
 * with tenPower 3 and one decimal gives 12.3.
 */
#include "chart3d/PbNumericDisplayFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr std::int32_t kMaxDecimals = 9;
}

void PbNumericDisplayFormat::setFormat(FormatType type, std::int32_t tenPower, std::int32_t decimals)
{
    type_ = type;
    tenPower_ = tenPower;
    decimals_ = std::clamp(decimals, 0, kMaxDecimals);
}

std::string PbNumericDisplayFormat::format(float value) const
{
    const double scaled = static_cast<double>(value) / std::pow(10.0, tenPower_);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals_), scaled);
    return text;
}
