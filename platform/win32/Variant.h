#pragma once

#include "win32/SafeArrayR4.h"
#include "win32/Win32Api.h"
#include "win32/WinTypes.h"

#include <cstdint>
#include <optional>

using VARTYPE = std::uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_ARRAY = 0x2000;

// A value of an automation call: empty, a boolean, a 16- or 32-bit integer, a float, a double or
// an array of floats. Numbers are held as a double, which holds each of them exactly.
class TAV_WIN32_API Variant {
public:
    Variant() = default;
    static Variant Bool(bool value) { return Variant(VT_BOOL, value ? -1.0 : 0.0); }
    static Variant I2(short value) { return Variant(VT_I2, value); }
    static Variant I4(std::int32_t value) { return Variant(VT_I4, value); }
    static Variant R4(float value) { return Variant(VT_R4, value); }
    static Variant R8(double value) { return Variant(VT_R8, value); }
    static Variant Array(SafeArrayR4 array);

    VARTYPE Type() const { return type_; }
    // The value as another type; none when it does not convert (an array, or a number out of
    // the range of the type).
    std::optional<Variant> ChangeType(VARTYPE type) const;

    bool AsBool() const { return number_ != 0.0; }
    short AsI2() const { return static_cast<short>(number_); }
    float AsR4() const { return static_cast<float>(number_); }
    const SafeArrayR4& AsArray() const { return array_; }

private:
    Variant(VARTYPE type, double number) : type_(type), number_(number) {}

    VARTYPE type_ = VT_EMPTY;
    double number_ = 0.0;
    SafeArrayR4 array_;
};
