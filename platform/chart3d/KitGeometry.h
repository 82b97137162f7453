#pragma once

#include <Inventor/SbColor.h>
#include <Inventor/SbVec3f.h>

#include <string>
#include <vector>

class SoSeparator;

// Small scene builders shared by the kits.
namespace KitGeometry {

using Polyline = std::vector<SbVec3f>;

// The kits' fonts are monospaced: each character advances this share of the font size.
constexpr float kAdvancePerSize = 0.6f;

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    std::string fontName;
    float size = 1.0f;
    TextAlign align = TextAlign::Left;
};

// Draws what follows in its exact colours, unlit.
void AddBaseColorLook(SoSeparator& into);
// One SoLineSet holding every polyline of at least two points.
void AddPolylines(SoSeparator& into, const std::vector<Polyline>& polylines);
// Points of an arc about `centre` in the z = 0 plane, from angle `from` to angle `to` (radians).
Polyline Arc(float centreX, float centreY, float radius, float from, float to);
// Text in world units (scales with the view), lines stacked downwards, anchored at `at`.
void AddWorldText(SoSeparator& into, const SbVec3f& at, const std::vector<std::string>& lines,
                  const TextStyle& style);
// Text of a fixed size in pixels, upright and facing the viewer from any camera, lines stacked
// downwards, anchored at `at`.
void AddScreenText(SoSeparator& into, const SbVec3f& at, const std::vector<std::string>& lines, const TextStyle& style);
// A filled quadrilateral in the current material.
void AddQuad(SoSeparator& into, const SbVec3f (&corners)[4]);
// A filled quadrilateral of one colour.
void AddFilledQuad(SoSeparator& into, const SbVec3f (&corners)[4], const SbColor& color);

// A step of 1, 1.5, 2, 2.5, 3, 5 or 6 times a power of ten that splits `range` into about six parts.
float NiceStep(float range);
// A graduation value printed with as many decimals as `step` needs.
std::string FormatGraduation(float value, float step);
// The text split into one line per character (UTF-8 aware), for vertical titles.
std::vector<std::string> CharactersOf(const std::string& text);
// The "Symbol" face (any case) draws Greek letters for Latin ones.
bool IsSymbolFace(const std::string& fontName);
// Text written for the Symbol face, its Latin letters replaced by the Greek letters that face
// shows for them (UTF-8); other characters unchanged.
std::string GreekOfSymbolFace(const std::string& text);

}  // namespace KitGeometry
