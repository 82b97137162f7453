/*
 * Holds the fields common to the axes and the helpers with which derived classes place and draw
 * labels and titles. A derived buildGeometry asks for the tick length, the label texts and their
 * anchors, then hands the labels to addGradLabels and the title to addTitle. Labels are filtered
 * through a LabelSpace using estimated boxes, not measured text. Settings kept outside the fields
 * must call dataChanged, since the rebuild check in PoBase sees just field values and its own
 * counter.
 */
#include "chart3d/PoAxis.h"

#include "win32/LabelSpace.h"

#include <algorithm>
#include <cmath>

SO_KIT_ABSTRACT_SOURCE(PoAxis);

namespace {
// Tick marks are this fraction of the domain's larger extent.
constexpr float kTickFraction = 0.01f;
// Titles are drawn upright at this size in pixels, whatever the camera.
constexpr float kTitlePixels = 18.0f;
// World units kept free beside a graduation label.
constexpr float kLabelGap = 1.0f;
// The share of the font size that a line reaches below its baseline.
constexpr float kDescentPerSize = 0.25f;

// The box of a label's line: its advance across, from its descent to a full size above its baseline.
LabelSpace::Box BoxOf(const PoAxis::GradLabel& label, float size)
{
    // The width is estimated from the number of characters, so every character counts as equally
    // wide. At size 1 the box reaches from 0.25 below the baseline to 1 above it.
    const float halfWidth = 0.5f * KitGeometry::kAdvancePerSize * size * static_cast<float>(KitGeometry::CharactersOf(label.text).size());
    return {label.at[0] - halfWidth, label.at[1] - kDescentPerSize * size, label.at[0] + halfWidth, label.at[1] + size};
}
}

void PoAxis::initClass()
{
    SO_KIT_INIT_ABSTRACT_CLASS(PoAxis, PoBase, "PoBase");
}

PoAxis::PoAxis()
{
    SO_KIT_CONSTRUCTOR(PoAxis);
    SO_KIT_ADD_FIELD(titleVisibility, (VISIBILITY_ON));
    SO_KIT_ADD_FIELD(titleString, (""));
    SO_KIT_ADD_FIELD(titleFontName, (""));
    SO_KIT_ADD_FIELD(titleFontSize, (1.0f));
    SO_KIT_ADD_FIELD(titlePosition, (TITLE_AT_END));
    SO_KIT_ADD_FIELD(titlePath, (PATH_DEFAULT));
    SO_KIT_ADD_FIELD(gridVisibility, (VISIBILITY_OFF));
    SO_KIT_ADD_FIELD(gridLengthGradOtherSide, (0.0f));
    SO_KIT_ADD_FIELD(gradVisibility, (VISIBILITY_OFF));
    SO_KIT_ADD_FIELD(gradFontSize, (1.0f));
    SO_KIT_ADD_FIELD(gradAddString, (""));
    SO_KIT_ADD_FIELD(gradPosition, (GRAD_ABOVE));
    SO_KIT_ADD_FIELD(tickVisibility, (VISIBILITY_OFF));

    // The enum values have to be defined before the fields below are tied to their enum types, and
    // the instance is initialised after both.
    SO_KIT_DEFINE_ENUM_VALUE(Visibility, VISIBILITY_OFF);
    SO_KIT_DEFINE_ENUM_VALUE(Visibility, VISIBILITY_ON);
    SO_KIT_DEFINE_ENUM_VALUE(TitlePosition, TITLE_AT_END);
    SO_KIT_DEFINE_ENUM_VALUE(TitlePosition, TITLE_AT_MIDDLE);
    SO_KIT_DEFINE_ENUM_VALUE(TitlePath, PATH_DEFAULT);
    SO_KIT_DEFINE_ENUM_VALUE(TitlePath, PATH_UP);
    SO_KIT_DEFINE_ENUM_VALUE(TitlePath, PATH_DOWN);
    SO_KIT_DEFINE_ENUM_VALUE(GradPosition, GRAD_ABOVE);
    SO_KIT_DEFINE_ENUM_VALUE(GradPosition, GRAD_BELOW);
    SO_KIT_SET_SF_ENUM_TYPE(titleVisibility, Visibility);
    SO_KIT_SET_SF_ENUM_TYPE(gridVisibility, Visibility);
    SO_KIT_SET_SF_ENUM_TYPE(gradVisibility, Visibility);
    SO_KIT_SET_SF_ENUM_TYPE(tickVisibility, Visibility);
    SO_KIT_SET_SF_ENUM_TYPE(titlePosition, TitlePosition);
    SO_KIT_SET_SF_ENUM_TYPE(titlePath, TitlePath);
    SO_KIT_SET_SF_ENUM_TYPE(gradPosition, GradPosition);

    SO_KIT_INIT_INSTANCE();
}

void PoAxis::setMiscTextAttr(const PbMiscTextAttr& attributes)
{
    textAttr_ = attributes;
    dataChanged();
}

void PoAxis::keepLabelsClearOf(const PoAxis* other)
{
    // The pointer is borrowed: this axis neither owns the other one nor clears the pointer when it
    // goes away.
    clearOf_ = other;
    dataChanged();
}

void PoAxis::setGradPixels(float pixels)
{
    gradPixels_ = pixels;
    dataChanged();
}

void PoAxis::addGradLabels(SoSeparator& into, const std::vector<GradLabel>& labels) const
{
    LabelSpace space(kLabelGap);
    // The other axis's labels take their places first, so they win over this axis's own. Hidden
    // ones take no room.
    if (clearOf_ != nullptr && clearOf_->isOn(clearOf_->gradVisibility)) {
        for (const GradLabel& label : clearOf_->gradLabels()) {
            space.Take(BoxOf(label, clearOf_->gradFontSize.getValue()));
        }
    }
    const float size = gradFontSize.getValue();
    for (const GradLabel& label : labels) {
        // Labels claim their places in list order, so where two collide the earlier one stays and
        // the later one is dropped.
        if (!space.Claim(BoxOf(label, size))) {
            continue;
        }
        // The boxes claimed above use gradFontSize even when the text is drawn at a pixel size.
        if (gradPixels_ > 0.0f) {
            KitGeometry::AddScreenText(into, label.at, {label.text},
                                       {textAttr_.fontName(), gradPixels_, KitGeometry::TextAlign::Centre});
        } else {
            KitGeometry::AddWorldText(into, label.at, {label.text}, gradStyle(KitGeometry::TextAlign::Centre));
        }
    }
}

float PoAxis::tickLength() const
{
    // Ticks follow the domain, not the axis's own length, so axes sharing a domain get equal
    // ticks.
    return kTickFraction * domain().largestExtent();
}

SbVec3f PoAxis::anchorPast(const std::string& text, const SbVec3f& toward, float distance, float outward) const
{
    const LabelSpace::Box box = BoxOf({text, SbVec3f(0.0f, 0.0f, 0.0f)}, gradFontSize.getValue());
    // This is half the box's extent measured along the direction: half the width when pointing
    // sideways, half the height when pointing up, a mix in between. At size 1, pointing up from
    // distance 10, it is 0.625, which puts the centre at 10.625.
    const double reach = std::fabs(toward[0]) * 0.5 * (box.right - box.left) + std::fabs(toward[1]) * 0.5 * (box.bottom - box.top);
    const SbVec3f centre = toward * (distance + outward * static_cast<float>(reach));
    // Labels are anchored on their baseline, not their centre. In the same example the box's
    // middle lies 0.375 above the baseline, so the anchor becomes 10.25 and the box starts exactly
    // at 10.
    return centre - SbVec3f(0.0f, static_cast<float>(0.5 * (box.top + box.bottom)), 0.0f);
}

std::string PoAxis::gradText(float value, float step) const
{
    return KitGeometry::FormatGraduation(value, step) + gradAddString.getValue().getString();
}

KitGeometry::TextStyle PoAxis::gradStyle(KitGeometry::TextAlign align) const
{
    return {textAttr_.fontName(), gradFontSize.getValue(), align};
}

void PoAxis::addTitle(SoSeparator& into, const SbVec3f& at, KitGeometry::TextAlign align) const
{
    const std::string title = titleString.getValue().getString();
    if (!isOn(titleVisibility) || title.empty()) {
        return;
    }
    const std::string ownFont = titleFontName.getValue().getString();
    const bool symbol = KitGeometry::IsSymbolFace(ownFont);
    const std::string shown = symbol ? KitGeometry::GreekOfSymbolFace(title) : title;
    std::vector<std::string> lines{shown};
    if (titlePath.getValue() != PATH_DEFAULT) {
        // Each character becomes a line of its own. For an upward path the order is reversed, so
        // "AB" is passed on as B, then A.
        lines = KitGeometry::CharactersOf(shown);
        if (titlePath.getValue() == PATH_UP) {
            std::reverse(lines.begin(), lines.end());
        }
    }
    // A symbol title has already been turned into Greek characters, so it takes the common font,
    // as does a title without a font of its own.
    const std::string font = symbol || ownFont.empty() ? textAttr_.fontName() : ownFont;
    KitGeometry::AddScreenText(into, at, lines, {font, kTitlePixels, align});
}
