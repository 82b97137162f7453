#include "chart3d/PoLinearValueLegend.h"

#include "chart3d/KitGeometry.h"
#include "chart3d/PbIsovaluesList.h"
#include "chart3d/PbNonLinearDataMapping2.h"
#include "chart3d/PixelInset.h"
#include "chart3d/TakenScreenArea.h"

#include <Inventor/nodekits/SoAppearanceKit.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>

SO_KIT_SOURCE(PoLinearValueLegend);

namespace {

// Depths in normalised window coordinates, near the viewer so the legend covers the scene:
// the background farthest, then the boxes, then border and texts.
constexpr float kBackgroundDepth = -0.97f;
constexpr float kBoxDepth = -0.98f;
constexpr float kFrontDepth = -0.99f;
// Screen sizes of the texts: the title in pixels per unit of titleFontSize (never below the
// labels), the labels in pixels, both large enough for capitals 9 pixels tall.
constexpr float kTitlePixelsPerUnit = 56.0f;
constexpr float kLabelPixels = 14.0f;
// The boxes take this share of the inner width; the labels sit right of them, their middle on
// the edge they name.
constexpr float kColumnShare = 0.4f;
constexpr float kLabelGap = 0.01f;
constexpr float kLabelDropPixels = 0.35f * kLabelPixels;
// Pixels kept right of the widest label, and of a title the legend holds, inside the legend.
constexpr float kLabelMarginPixels = 6.0f;
// Pixels between the title and the topmost label, and kept below the lowest one.
constexpr float kTitleGapPixels = 4.0f;

PixelInset* InsetOf(float top, float bottom, float insetTop, float insetBottom, float drop)
{
    auto* inset = new PixelInset;
    inset->top = top;
    inset->bottom = bottom;
    inset->insetTop = insetTop;
    inset->insetBottom = insetBottom;
    inset->drop = drop;
    return inset;
}

}  // namespace

void PoLinearValueLegend::initClass()
{
    SO_KIT_INIT_CLASS(PoLinearValueLegend, PoBase, "PoBase");
}

PoLinearValueLegend::PoLinearValueLegend()
    : PoLinearValueLegend(SbVec2f(-1.0f, -1.0f), SbVec2f(-0.7f, 1.0f), ALL_VALUES)
{
}

PoLinearValueLegend::PoLinearValueLegend(const SbVec2f& from, const SbVec2f& to, ValueDistribution distribution)
{
    SO_KIT_CONSTRUCTOR(PoLinearValueLegend);
    SO_KIT_ADD_CATALOG_ENTRY(backgroundSeparator, SoSeparator, FALSE, topSeparator, borderSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(backgroundApp, SoAppearanceKit, TRUE, backgroundSeparator, background, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(background, SoSeparator, FALSE, backgroundSeparator, "", FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(borderSeparator, SoSeparator, FALSE, topSeparator, appearance, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(backgroundBorderApp, SoAppearanceKit, TRUE, borderSeparator, border, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(border, SoSeparator, FALSE, borderSeparator, "", FALSE);

    SO_KIT_ADD_FIELD(start, (from));
    SO_KIT_ADD_FIELD(end, (to));
    SO_KIT_ADD_FIELD(valueDistribution, (distribution));
    SO_KIT_ADD_FIELD(titleString, (""));
    SO_KIT_ADD_FIELD(titleFontSize, (0.3f));
    SO_KIT_ADD_FIELD(titleVisibility, (VISIBILITY_ON));
    SO_KIT_ADD_FIELD(marginTop, (0.02f));
    SO_KIT_ADD_FIELD(marginBottom, (0.02f));
    SO_KIT_ADD_FIELD(marginLeft, (0.05f));
    SO_KIT_ADD_FIELD(marginRight, (0.05f));
    SO_KIT_ADD_FIELD(fitTitleBelowAspect, (0.0f));
    SO_KIT_DEFINE_ENUM_VALUE(ValueDistribution, ALL_VALUES);
    SO_KIT_DEFINE_ENUM_VALUE(Visibility, VISIBILITY_OFF);
    SO_KIT_DEFINE_ENUM_VALUE(Visibility, VISIBILITY_ON);
    SO_KIT_SET_SF_ENUM_TYPE(valueDistribution, ValueDistribution);
    SO_KIT_SET_SF_ENUM_TYPE(titleVisibility, Visibility);
    SO_KIT_INIT_INSTANCE();
}

void PoLinearValueLegend::setMiscTextAttr(const PbMiscTextAttr& attributes)
{
    textAttr_ = attributes;
    dataChanged();
}

void PoLinearValueLegend::setFormat(const PbNumericDisplayFormat& format)
{
    format_ = format;
    dataChanged();
}

void PoLinearValueLegend::setDataMapping(PbNonLinearDataMapping2* mapping)
{
    attach(mapping_, mapping);
}

void PoLinearValueLegend::setIsovaluesList(PbIsovaluesList* isovalues)
{
    attach(isovalues_, isovalues);
}

void PoLinearValueLegend::forgetData(const PbBase& data)
{
    release(mapping_, data);
    release(isovalues_, data);
}

void PoLinearValueLegend::buildGeometry(SoSeparator& geometry)
{
    const SbVec2f& a = start.getValue();
    const SbVec2f& b = end.getValue();
    const Frame outer{std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1])};
    const float width = outer.right - outer.left;
    const float height = outer.top - outer.bottom;
    const Frame inner{outer.left + marginLeft.getValue() * width, outer.bottom + marginBottom.getValue() * height,
                      outer.right - marginRight.getValue() * width, outer.top - marginTop.getValue() * height};
    const float columnRight = inner.left + kColumnShare * (inner.right - inner.left);
    // In a window too narrow for the labels beside the boxes, the whole legend widens.
    auto* widen = new PixelInset;
    widen->left = outer.left;
    widen->anchor = columnRight + kLabelGap;
    widen->right = outer.right;
    widen->holdPixels = labelColumnPixels();
    // The title starts at the inner left edge, so the inner width must hold it; the widening
    // scales every span alike.
    widen->narrowAspect = fitTitleBelowAspect.getValue();
    widen->narrowHoldPixels = (titleWidthPixels() + kLabelMarginPixels) * (outer.right - widen->anchor.getValue()) / (inner.right - inner.left);
    buildFrame(outer, widen);

    geometry.addChild(widen);
    KitGeometry::AddBaseColorLook(geometry);
    const float titlePixels = buildTitle(geometry, inner);
    // The column gives the title its pixels at the top and the lowest label its half below.
    auto* column = new SoSeparator;
    geometry.addChild(column);
    column->addChild(InsetOf(inner.top, inner.bottom, titlePixels + (titlePixels > 0.0f ? kTitleGapPixels + 0.5f * kLabelPixels : 0.0f),
                             0.5f * kLabelPixels, 0.0f));
    buildColumn(*column, Frame{inner.left, inner.bottom, columnRight, inner.top});
    // Texts drawn after the legend keep out of it.
    auto* taken = new TakenScreenArea;
    taken->corner.setValue(outer.left, outer.bottom, kFrontDepth);
    taken->oppositeCorner.setValue(outer.right, outer.top, kFrontDepth);
    geometry.addChild(taken);
}

std::vector<PoLinearValueLegend::Label> PoLinearValueLegend::labels() const
{
    if (isovalues_ == nullptr) {
        return {};
    }
    std::vector<float> values = isovalues_->values();
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<Label> labels;
    for (const float value : values) {
        labels.push_back({value, format_.format(value)});
    }
    return labels;
}

float PoLinearValueLegend::labelColumnPixels() const
{
    std::size_t widest = 0;
    for (const Label& label : labels()) {
        widest = std::max(widest, KitGeometry::CharactersOf(label.text).size());
    }
    return KitGeometry::kAdvancePerSize * kLabelPixels * static_cast<float>(widest) + kLabelMarginPixels;
}

void PoLinearValueLegend::buildFrame(const Frame& outer, PixelInset* widen)
{
    SoSeparator& background = clearedSeparatorPart("background");
    background.addChild(widen);
    KitGeometry::AddBaseColorLook(background);
    const SbVec3f corners[4] = {{outer.left, outer.bottom, kBackgroundDepth},
                                {outer.right, outer.bottom, kBackgroundDepth},
                                {outer.right, outer.top, kBackgroundDepth},
                                {outer.left, outer.top, kBackgroundDepth}};
    KitGeometry::AddQuad(background, corners);

    SoSeparator& border = clearedSeparatorPart("border");
    border.addChild(widen);
    KitGeometry::AddBaseColorLook(border);
    KitGeometry::Polyline outline;
    for (const SbVec3f& corner : corners) {
        outline.emplace_back(corner[0], corner[1], kFrontDepth);
    }
    outline.push_back(outline.front());
    KitGeometry::AddPolylines(border, {outline});
}

float PoLinearValueLegend::titlePixels() const
{
    if (!isOn(titleVisibility) || titleString.getValue().getLength() == 0) {
        return 0.0f;
    }
    return std::max(kLabelPixels, kTitlePixelsPerUnit * titleFontSize.getValue());
}

float PoLinearValueLegend::titleWidthPixels() const
{
    const auto characters = KitGeometry::CharactersOf(titleString.getValue().getString()).size();
    return KitGeometry::kAdvancePerSize * titlePixels() * static_cast<float>(characters);
}

float PoLinearValueLegend::buildTitle(SoSeparator& geometry, const Frame& inner) const
{
    const float pixels = titlePixels();
    if (pixels == 0.0f) {
        return 0.0f;
    }
    const std::string title = titleString.getValue().getString();
    // Left-aligned at the inner edge, so a title wider than the legend runs into the window,
    // never off its left edge; its baseline one title height below the inner top.
    auto* frame = new SoSeparator;
    geometry.addChild(frame);
    frame->addChild(InsetOf(inner.top, inner.bottom, 0.0f, 0.0f, pixels));
    KitGeometry::AddScreenText(*frame, SbVec3f(inner.left, inner.top, kFrontDepth), {title},
                               {textAttr_.fontName(), pixels, KitGeometry::TextAlign::Left});
    return pixels;
}

void PoLinearValueLegend::buildColumn(SoSeparator& geometry, const Frame& column) const
{
    if (isovalues_ == nullptr || isovalues_->values().empty()) {
        return;
    }
    std::vector<float> values = isovalues_->values();
    std::sort(values.begin(), values.end());
    const float range = values.back() - values.front();
    const float height = column.top - column.bottom;
    const auto edgeOf = [&](float value) {
        return range > 0.0f ? column.bottom + height * (value - values.front()) / range : column.bottom;
    };
    for (std::size_t k = 0; k + 1 < values.size(); ++k) {
        const float lower = edgeOf(values[k]);
        const float upper = edgeOf(values[k + 1]);
        if (!(upper > lower)) {
            continue;
        }
        const SbVec3f corners[4] = {{column.left, lower, kBoxDepth},
                                    {column.right, lower, kBoxDepth},
                                    {column.right, upper, kBoxDepth},
                                    {column.left, upper, kBoxDepth}};
        const SbColor color = mapping_ != nullptr ? mapping_->getColor(values[k]) : SbColor(1.0f, 1.0f, 1.0f);
        KitGeometry::AddFilledQuad(geometry, corners, color);
    }
    auto* labelSeparator = new SoSeparator;
    geometry.addChild(labelSeparator);
    labelSeparator->addChild(InsetOf(column.top, column.bottom, 0.0f, 0.0f, kLabelDropPixels));
    for (const Label& label : labels()) {
        const SbVec3f at(column.right + kLabelGap, edgeOf(label.value), kFrontDepth);
        KitGeometry::AddScreenText(*labelSeparator, at, {label.text},
                                   {textAttr_.fontName(), kLabelPixels, KitGeometry::TextAlign::Left});
    }
}
