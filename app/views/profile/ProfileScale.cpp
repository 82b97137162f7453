/*
 * Turns a document's peak, units and calibration into the amplitude scale of one axis, and raw
 * counts into heights on that scale. ComputeProfileScale settles units and full scale first, then
 * the intensity helpers refine the top. PlotValue must be given the resulting scale, because its
 * values are measured against that top. ComputeProfileScale also writes to the settings passed in.
 */
#include "views/profile/ProfileScale.h"

#include "document/TavDoc.h"
#include "views/profile/ProfilePlotSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPerpendicularMode = 2;
constexpr double kRawFullScale = 255.0;
constexpr int kSteps[] = {1, 2, 3, 4, 5, 6, 8, 10};
// Enough digits for any float; keeps the digit count finite.
constexpr int kMaxExponent = 40;

double PeakCounts(CTavDoc& document, int axis)
{
    double peak = document.GetPeakValue(static_cast<WORD>(axis));
    // Both axes use the larger peak, so their curves can be compared at the same scale.
    if (document.GetScanMode() == kPerpendicularMode) {
        peak = std::max<double>(document.GetPeakValue(0), document.GetPeakValue(1));
    }
    return peak - document.GetZeroLevel();
}

// Number of decimal digits of the integer part, minus 1 (-1 below 1).
int DecimalExponent(double value)
{
    int digits = 0;
    while (digits < kMaxExponent && std::trunc(value / std::pow(10.0, digits)) != 0) {
        ++digits;
    }
    return digits - 1;
}

// Rounds the top up to a readable step. Calibration 2 and full scale 255 give 510: exponent 2,
// mantissa 5.1, step 6. The top becomes 255 x 6 / 5.1 = 300 counts, which is 600 in intensity.
void SetLinearIntensity(ProfileScale& scale)
{
    const double full = scale.calibration * scale.fullScale;
    scale.exponent = DecimalExponent(full);
    scale.mantissa = full / std::pow(10.0, scale.exponent);
    scale.step = NiceStep(scale.mantissa);
    scale.top = scale.fullScale * scale.step / scale.mantissa;
}

void SetLogIntensity(ProfileScale& scale)
{
    // With calibration 0.02 and full scale 255, low is -2, high is 1 (from 5.1) and the top is 3
    // decades.
    scale.low = static_cast<int>(std::floor(std::log10(scale.calibration)));
    scale.high = static_cast<int>(std::ceil(std::log10(scale.calibration * scale.fullScale)));
    scale.high = std::max(scale.high, scale.low + 1);
    scale.top = scale.Span();
}

bool UsableCalibration(double calibration)
{
    return std::isfinite(calibration) && calibration > 0 && std::isfinite(std::log10(calibration)) &&
           std::fabs(std::log10(calibration)) < kMaxExponent;
}

} // namespace

int NiceStep(double mantissa)
{
    for (const int step : kSteps) {
        if (step >= mantissa) {
            return step;
        }
    }
    return kSteps[std::size(kSteps) - 1];
}

ProfileScale ComputeProfileScale(CTavDoc& document, int axis, ProfilePlotSettings& settings)
{
    ProfileScale scale;
    const BOOL mfd = document.IsMfdMode();
    settings.logScale = mfd ? 1 : 0;
    const WORD units = document.GetUnits();
    scale.knownUnits = units <= kUnitsDecibel;
    scale.units = scale.knownUnits ? units : kUnitsRelative;
    scale.logarithmic = settings.logScale != 0 || scale.units == kUnitsDecibel;
    if (scale.logarithmic && scale.units == kUnitsRelative) {
        scale.units = kUnitsCounts;
    }
    if (scale.units == kUnitsCounts) {
        settings.normalize = 0;
    }
    scale.linearFactor = settings.linearFactor != 0 ? settings.linearFactor : 1.0;
    double full = PeakCounts(document, axis);
    // Written as a negation so that NaN also falls back to 255; from here on the logarithm of full
    // is not negative.
    if (!(full >= 1.0) || !std::isfinite(full)) {
        full = kRawFullScale;
    }
    if (!mfd && settings.normalize == 0) {
        full = kRawFullScale;
    }
    scale.fullScale = full;
    scale.top = full;
    // A full scale of 255 needs 3 decades; one of exactly 1 would need 0 and is raised to 1.
    scale.decades = std::max(1, static_cast<int>(std::ceil(std::log10(full))));
    if (scale.logarithmic && scale.units != kUnitsIntensity) {
        scale.top = scale.decades;
    }
    if (scale.units == kUnitsIntensity) {
        scale.calibration = document.GetCalibration();
        scale.calibrated = UsableCalibration(scale.calibration);
        if (scale.calibrated) {
            scale.logarithmic ? SetLogIntensity(scale) : SetLinearIntensity(scale);
        }
    }
    return scale;
}

std::optional<double> PlotValue(const ProfileScale& scale, double counts)
{
    // Counts below 1, negative ones included, become 0 and so never reach the logarithm.
    const double value = counts >= 1.0 ? counts : 0.0;
    if (!scale.logarithmic) {
        return value * scale.linearFactor;
    }
    if (value == 0.0) {
        return std::nullopt;
    }
    if (scale.units == kUnitsIntensity) {
        // With calibration 0.02 and low -2, 100 counts give log10(2) + 2, about 2.3.
        return std::log10(scale.calibration * value) - scale.low;
    }
    return std::log10(value);
}
