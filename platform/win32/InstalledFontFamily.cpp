/*
 * Maps a face name to the family to request in its place, by a linear search of a small fixed
 * table. Only whole names match, so "Arial Narrow" comes back unchanged, and so does an empty
 * name.
 */
#include "win32/InstalledFontFamily.h"

#include <algorithm>
#include <cctype>

namespace {

struct FaceSubstitute {
    const char* face;
    const char* family;
};

// Metric-compatible where one exists; the bitmap sans faces on the sans family.
constexpr FaceSubstitute kSubstitutes[] = {
    {"Small Fonts", "Liberation Sans"},   {"MS Sans Serif", "Liberation Sans"}, {"MS Shell Dlg", "Liberation Sans"},
    {"Arial", "Liberation Sans"},         {"Courier", "Liberation Mono"},       {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

bool SameFace(const std::string& a, const std::string& b)
{
    // This form of std::equal is false when the lengths differ. The unsigned char parameters
    // matter because std::tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

std::string InstalledFontFamily(const std::string& face)
{
    for (const auto& substitute : kSubstitutes) {
        if (SameFace(face, substitute.face)) {
            return substitute.family;
        }
    }
    return face;
}
