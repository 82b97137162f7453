/*
 * Builds the texts above a profile plot: a caption for the amplitude scale and the azimuth of the
 * profile's axis. The wording comes from the string table, chosen by unit, scaling and
 * normalization, and numbers are put in through FormatString. The reference unit is turned into
 * UTF-8 separately and passed to ProfileCaption, which uses it for intensities alone.
 */
#include "views/profile/ProfileCaption.h"

#include "document/TavDoc.h"
#include "mfc/StringTable.h"
#include "views/profile/ProfileScale.h"
#include "win32/CLocaleFormat.h"
#include "win32/Windows1252.h"

#include <cmath>
#include <cstring>

namespace {

constexpr UINT IDS_PHI = 8;
constexpr UINT IDS_PHI_CROSS_SECTION = 28;
constexpr UINT IDS_AMPLITUDE_COUNTS = 31;
constexpr UINT IDS_AMPLITUDE_RELATIVE = 32;
constexpr UINT IDS_INTENSITY = 33;
constexpr UINT IDS_AMPLITUDE_NORMALIZED = 34;
constexpr UINT IDS_LOG_AMPLITUDE_COUNTS = 36;
constexpr UINT IDS_AMPLITUDE_RELATIVE_SCALED = 37;
constexpr UINT IDS_AMPLITUDE_NORMALIZED_SCALED = 38;
constexpr UINT IDS_LOG_AMPLITUDE_DB = 46;
constexpr UINT IDS_LOG_INTENSITY = 47;
constexpr std::size_t kReferenceUnitSize = 12;
constexpr int kDegrees = 1;

// The string table's texts carry their own format; the arguments match each id's.
template <typename... Args>
std::string FormatString(UINT id, Args... args)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    // The compiler cannot check a format loaded at run time, so changing a string's placeholders
    // means changing the arguments at its calls too.
    return FormatInCLocale(LoadString(id).c_str(), args...);
#pragma GCC diagnostic pop
}

std::string RelativeCaption(const ProfileScale& scale, BOOL normalized)
{
    // Gives the power of ten shown in the caption, cut towards zero: a factor of 2000 gives 3,
    // while 5 and 0.5 both give 0 and take the text without an exponent. The factor must be
    // positive for the logarithm to fit an int.
    const int exponent = static_cast<int>(std::trunc(std::log10(scale.linearFactor)));
    if (exponent == 0) {
        return LoadString(normalized ? IDS_AMPLITUDE_NORMALIZED : IDS_AMPLITUDE_RELATIVE);
    }
    return FormatString(normalized ? IDS_AMPLITUDE_NORMALIZED_SCALED : IDS_AMPLITUDE_RELATIVE_SCALED, exponent);
}

} // namespace

std::string ProfileCaption(const ProfileScale& scale, BOOL normalized, const std::string& unitText)
{
    if (!scale.knownUnits) {
        return "";
    }
    switch (scale.units) {
    case kUnitsRelative:
        return RelativeCaption(scale, normalized);
    case kUnitsCounts:
        return LoadString(scale.logarithmic ? IDS_LOG_AMPLITUDE_COUNTS : IDS_AMPLITUDE_COUNTS);
    case kUnitsIntensity:
        if (scale.logarithmic) {
            return FormatString(IDS_LOG_INTENSITY, unitText.c_str());
        }
        // The exponent already held by the scale is taken off: a factor of 2000 with
        // scale.exponent 1 shows 2.
        return FormatString(IDS_INTENSITY, unitText.c_str(),
                            static_cast<int>(std::trunc(std::log10(scale.linearFactor))) - scale.exponent);
    default:
        return LoadString(IDS_LOG_AMPLITUDE_DB);
    }
}

std::string ReferenceUnitText(CTavDoc& document)
{
    const char* text = document.GetReferenceUnitText();
    if (text == nullptr) {
        return "";
    }
    // The search stops at the field's 12 bytes, so text without a terminator is cut to 11
    // characters instead of being read past its end.
    const void* end = std::memchr(text, '\0', kReferenceUnitSize);
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                                              : kReferenceUnitSize - 1;
    return Utf8FromWindows1252(std::string_view(text, length));
}

std::string AzimuthText(CTavDoc& document, int axis)
{
    const UINT id = document.IsCrossSectionMode() ? IDS_PHI_CROSS_SECTION : IDS_PHI;
    return FormatString(id, static_cast<double>(document.GetPhi(static_cast<WORD>(axis), kDegrees)));
}
