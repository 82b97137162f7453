#pragma once

#include "win32/Win32Api.h"

#include <string>

// The run-time's `_gcvt`: `digits` significant digits in fixed notation when the decimal exponent
// lies in -1..digits-1, else in exponent notation with a signed three-digit exponent. Trailing
// zeros of the fraction are dropped but the decimal point always stays ("2.", "1.e-003").
// Rounding is half away from zero on the 17-digit decimal form of the value, as the run-time
// does. Non-finite values give "inf", "-inf" or "nan".
TAV_WIN32_API std::string Gcvt(double value, int digits);
