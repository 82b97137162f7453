/*
 * Builds array values and converts between the scalar types through the one double that holds the
 * number.
 */
#include "win32/Variant.h"

#include <cmath>
#include <limits>
#include <utility>

Variant Variant::Array(SafeArrayR4 array)
{
    Variant value(VT_ARRAY | VT_R4, 0.0);
    value.array_ = std::move(array);
    return value;
}

std::optional<Variant> Variant::ChangeType(VARTYPE type) const
{
    if (type == Type() || type == VT_VARIANT) {
        return *this;
    }
    // An array converts only to itself or to VT_VARIANT, both answered above.
    if (type_ == (VT_ARRAY | VT_R4)) {
        return std::nullopt;
    }
    switch (type) {
    case VT_BOOL:
        return Bool(number_ != 0.0);
    case VT_I2: {
        const double rounded = std::nearbyint(number_);
        // NaN fails both comparisons, so the negated test refuses it before the cast; 32767.4
        // rounds to 32767 and passes.
        if (!(rounded >= std::numeric_limits<short>::min() && rounded <= std::numeric_limits<short>::max())) {
            return std::nullopt;
        }
        return I2(static_cast<short>(rounded));
    }
    case VT_R4:
        return R4(static_cast<float>(number_));
    case VT_R8:
        return R8(number_);
    case VT_EMPTY:
        return Variant();
    default:
        return std::nullopt;
    }
}
