#include "chart3d/KitGeometry.h"

#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace KitGeometry {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr int kSegmentsPerTurn = 128;

SoSeparator& AddTextFrame(SoSeparator& into, const SbVec3f& at, const TextStyle& style)
{
    auto* frame = new SoSeparator;
    into.addChild(frame);
    auto* move = new SoTranslation;
    move->translation = at;
    frame->addChild(move);
    auto* font = new SoFont;
    font->name = style.fontName.c_str();
    font->size = style.size;
    frame->addChild(font);
    return *frame;
}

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
        if (polyline.size() >= 2) {
            points.insert(points.end(), polyline.begin(), polyline.end());
            counts.push_back(static_cast<int>(polyline.size()));
        }
    }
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
    const int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(to - from) / kTwoPi * kSegmentsPerTurn)));
    Polyline points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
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

void AddScreenText(SoSeparator& into, const SbVec3f& at, const std::string& line, const TextStyle& style)
{
    SoSeparator& frame = AddTextFrame(into, at, style);
    auto* text = new SoText2;
    text->string = line.c_str();
    SetJustification(*text, style.align);
    frame.addChild(text);
}

void AddQuad(SoSeparator& into, const SbVec3f (&corners)[4])
{
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, 4, corners);
    into.addChild(coordinates);
    into.addChild(new SoFaceSet);
}

void AddFilledQuad(SoSeparator& into, const SbVec3f (&corners)[4], const SbColor& color)
{
    auto* frame = new SoSeparator;
    into.addChild(frame);
    auto* colour = new SoBaseColor;
    colour->rgb = color;
    frame->addChild(colour);
    AddQuad(*frame, corners);
}

float NiceStep(float range)
{
    if (!(range > 0.0f) || !std::isfinite(range)) {
        return 1.0f;
    }
    const float raw = range / 6.0f;
    const float decade = std::pow(10.0f, std::floor(std::log10(raw)));
    for (const float factor : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 5.0f, 6.0f}) {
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
    while (decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-3f * std::max(1.0f, scaled)) {
        scaled *= 10.0f;
        ++decimals;
    }
    const float shown = std::fabs(value) < 0.5f * std::pow(10.0f, -static_cast<float>(decimals)) ? 0.0f : value;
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

}  // namespace KitGeometry
