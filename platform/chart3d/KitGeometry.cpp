/*
 * Builds small pieces of scene graph (lines, arcs, text, quads) under a separator given by the
 * caller, and prepares the numbers and strings shown in them. The text builders share
 * AddTextFrame, which wraps position and font in a separator of their own. AddPolylines and
 * AddQuad add their coordinates straight to the given separator, where they stay current for the
 * nodes that follow. The formatting helpers work on plain values and touch no scene.
 */
#include "chart3d/KitGeometry.h"

#include "chart3d/GivingWayText.h"
#include "win32/InstalledFontFamily.h"

#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace KitGeometry {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr int kSegmentsPerTurn = 128;

// The Greek letters of the Symbol face for 'A' to 'Z' and 'a' to 'z', as code points.
constexpr char32_t kSymbolUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                       0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                       0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
constexpr char32_t kSymbolLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                       0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                       0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};

// A code point below 0x800 in UTF-8.
std::string Utf8Of(char32_t code)
{
    if (code < 0x80) {
        return std::string(1, static_cast<char>(code));
    }
    // Two bytes carry the upper five and lower six bits: 0x3B1 gives 0xCE, 0xB1.
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

// The caller adds its text node to the returned frame, after the translation and font, because
// these act only on nodes traversed later. The frame belongs to `into`, which holds the reference.
SoSeparator& AddTextFrame(SoSeparator& into, const SbVec3f& at, const TextStyle& style)
{
    auto* frame = new SoSeparator;
    into.addChild(frame);
    auto* move = new SoTranslation;
    move->translation = at;
    frame->addChild(move);
    auto* font = new SoFont;
    font->name = InstalledFontFamily(style.fontName).c_str();
    font->size = style.size;
    frame->addChild(font);
    return *frame;
}

// A template because each text node class has a justification enum of its own.
template <typename Text>
void SetJustification(Text& text, TextAlign align)
{
    text.justification = align == TextAlign::Left     ? Text::LEFT
                          : align == TextAlign::Centre ? Text::CENTER
                                                        : Text::RIGHT;
}

}  // namespace

void AddBaseColorLook(SoSeparator& into)
{
    auto* lightModel = new SoLightModel;
    lightModel->model = SoLightModel::BASE_COLOR;
    into.addChild(lightModel);
}

void AddPolylines(SoSeparator& into, const std::vector<Polyline>& polylines)
{
    std::vector<SbVec3f> points;
    std::vector<int> counts;
    for (const Polyline& polyline : polylines) {
        // A shorter polyline has no segment to draw; points and counts are skipped together so
        // that they stay in step.
        if (polyline.size() >= 2) {
            points.insert(points.end(), polyline.begin(), polyline.end());
            counts.push_back(static_cast<int>(polyline.size()));
        }
    }
    // A line set left with its default count would draw whatever coordinates were current before
    // it.
    if (counts.empty()) {
        return;
    }
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, static_cast<int>(points.size()), points.data());
    into.addChild(coordinates);
    auto* lines = new SoLineSet;
    lines->numVertices.setValues(0, static_cast<int>(counts.size()), counts.data());
    into.addChild(lines);
}

Polyline Arc(float centreX, float centreY, float radius, float from, float to)
{
    // Segments follow the share of a full turn, rounded up: 1 radian gives 20.4, so 21 segments
    // and 22 points. The minimum of two also covers an empty arc, and the absolute value lets `to`
    // lie below `from`.
    const int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(to - from) / kTwoPi * kSegmentsPerTurn)));
    Polyline points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // Computed afresh from the index, so rounding errors do not add up along the arc.
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle), 0.0f);
    }
    return points;
}

void AddWorldText(SoSeparator& into, const SbVec3f& at, const std::vector<std::string>& lines, const TextStyle& style)
{
    SoSeparator& frame = AddTextFrame(into, at, style);
    auto* text = new SoAsciiText;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text->string.set1Value(static_cast<int>(i), lines[i].c_str());
    }
    SetJustification(*text, style.align);
    frame.addChild(text);
}

void AddScreenText(SoSeparator& into, const SbVec3f& at, const std::vector<std::string>& lines, const TextStyle& style)
{
    SoSeparator& frame = AddTextFrame(into, at, style);
    // Unlike world text, this may stay undrawn in a render where a ScreenTextSpace is active and
    // its place is taken.
    auto* text = new GivingWayText;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text->string.set1Value(static_cast<int>(i), lines[i].c_str());
    }
    SetJustification(*text, style.align);
    frame.addChild(text);
}

void AddQuad(SoSeparator& into, const SbVec3f (&corners)[4])
{
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, 4, corners);
    into.addChild(coordinates);
    // A face set with its default count takes all current coordinates as one polygon, so the
    // corners must be given in order around the edge.
    into.addChild(new SoFaceSet);
}

void AddFilledQuad(SoSeparator& into, const SbVec3f (&corners)[4], const SbColor& color)
{
    // The separator keeps the colour and the corner coordinates from reaching later children of
    // `into`.
    auto* frame = new SoSeparator;
    into.addChild(frame);
    auto* colour = new SoBaseColor;
    colour->rgb = color;
    frame->addChild(colour);
    AddQuad(*frame, corners);
}

float NiceStep(float range)
{
    // Written as a negation so that NaN is caught along with zero and negative ranges.
    if (!(range > 0.0f) || !std::isfinite(range)) {
        return 1.0f;
    }
    const float raw = range / 6.0f;
    // The power of ten at or below the raw step. A range of 10 gives raw 1.67 and decade 1, hence
    // step 2; a range of 50 gives raw 8.33, beyond factor 6, hence step 10.
    const float decade = std::pow(10.0f, std::floor(std::log10(raw)));
    for (const float factor : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 5.0f, 6.0f}) {
        // The small tolerance keeps a raw step that rounding put just above a factor from jumping
        // to the next one.
        if (factor * decade >= raw * 0.999f) {
            return factor * decade;
        }
    }
    return 10.0f * decade;
}

std::string FormatGraduation(float value, float step)
{
    int decimals = 0;
    float scaled = std::fabs(step);
    // Multiplies by ten until the step is nearly whole, at most six times: 0.25 becomes 2.5, then
    // 25, so two decimals.
    while (decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-3f * std::max(1.0f, scaled)) {
        scaled *= 10.0f;
        ++decimals;
    }
    // Values that would round to zero are set to zero, so -0.004 with two decimals prints as 0.00
    // and not -0.00.
    const float shown = std::fabs(value) < 0.5f * std::pow(10.0f, -static_cast<float>(decimals)) ? 0.0f : value;
    // Just enough for the longest finite float: a sign, 39 digits, the point, six decimals and the
    // terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(shown));
    return text;
}

std::vector<std::string> CharactersOf(const std::string& text)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence. A stray continuation byte counts as one
        // character, and substr cuts a sequence that the end of the text truncates.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

bool IsSymbolFace(const std::string& fontName)
{
    std::string lower = fontName;
    // The unsigned parameter matters: tolower is undefined for negative char values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "symbol";
}

std::string GreekOfSymbolFace(const std::string& text)
{
    std::string greek;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            greek += Utf8Of(kSymbolUpper[c - 'A']);
        } else if (c >= 'a' && c <= 'z') {
            greek += Utf8Of(kSymbolLower[c - 'a']);
        } else {
            // Bytes of multi-byte UTF-8 characters also end up here, since none of them lies in
            // the ASCII letter ranges.
            greek += c;
        }
    }
    return greek;
}

}  // namespace KitGeometry
