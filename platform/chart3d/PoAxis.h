#pragma once

#include "chart3d/KitGeometry.h"
#include "chart3d/PbMiscTextAttr.h"
#include "chart3d/PoBase.h"

#include <Inventor/fields/SoSFEnum.h>
#include <Inventor/fields/SoSFFloat.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/fields/SoSFString.h>

#include <string>
#include <vector>

// Base of the axes: title, graduations, ticks and grid lines, unlit in their material colour.
// Sizes are in world units, except that the title is drawn upright at a fixed readable size in
// pixels, so that it reads from any camera; a title in the "Symbol" face shows its Greek letters.
// Grid, graduations and ticks are hidden until asked for.
class PoAxis : public PoBase {
    SO_KIT_ABSTRACT_HEADER(PoAxis);

public:
    enum TitlePosition { TITLE_AT_END = 0, TITLE_AT_MIDDLE = 1 };
    enum TitlePath { PATH_DEFAULT = 0, PATH_UP = 1, PATH_DOWN = 2 };
    enum GradPosition { GRAD_ABOVE = 0, GRAD_BELOW = 1 };

    SoSFEnum titleVisibility;
    SoSFString titleString;
    SoSFString titleFontName;
    SoSFFloat titleFontSize;
    SoSFEnum titlePosition;
    SoSFEnum titlePath;

    SoSFEnum gridVisibility;
    // How far grid lines run on the other side of the graduations (an angle for the circles of a
    // polar axis, a length for the radial lines of an angular axis).
    SoSFFloat gridLengthGradOtherSide;

    SoSFEnum gradVisibility;
    SoSFFloat gradFontSize;
    // Text written after every graduation value, for example the degree sign.
    SoSFString gradAddString;
    SoSFEnum gradPosition;

    SoSFEnum tickVisibility;

    static void initClass();

    void setMiscTextAttr(const PbMiscTextAttr& attributes);
    // Leaves out the graduation labels that would run into the other axis's (the other axis
    // lives as long as this one, in the same scene).
    void keepLabelsClearOf(const PoAxis* other);
    // Draws the graduation labels upright at this size in pixels, whatever the camera; 0 (the
    // default) draws them in the scene at gradFontSize. gradFontSize still places and spaces them,
    // so it should be about their size in the scene at the smallest view shown.
    void setGradPixels(float pixels);

    // A graduation label as the axis places it: its text, anchored at the middle of its baseline.
    struct GradLabel {
        std::string text;
        SbVec3f at;
    };
    // Every graduation label the axis's fields give, whether drawn or not; none by default.
    virtual std::vector<GradLabel> gradLabels() const { return {}; }

protected:
    PoAxis();
    ~PoAxis() override = default;

    void forgetData(const PbBase&) override {}

    float tickLength() const;
    std::string gradText(float value, float step) const;
    // The anchor of a label whose box lies just past `distance` from the origin along the unit
    // direction `toward`: beyond it when `outward` is 1, short of it when -1.
    SbVec3f anchorPast(const std::string& text, const SbVec3f& toward, float distance, float outward) const;
    KitGeometry::TextStyle gradStyle(KitGeometry::TextAlign align) const;
    // The labels, centred on their anchors, except those that would run into one before them or
    // into the labels of the axis to keep clear of.
    void addGradLabels(SoSeparator& into, const std::vector<GradLabel>& labels) const;
    // The title, if visible, at `at`, with its characters stacked when its path is up or down;
    // titleFontSize still places it (its distance from the axis).
    void addTitle(SoSeparator& into, const SbVec3f& at, KitGeometry::TextAlign align) const;

private:
    PbMiscTextAttr textAttr_;
    const PoAxis* clearOf_ = nullptr;
    float gradPixels_ = 0.0f;
};
