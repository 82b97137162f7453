#pragma once

#include "chart3d/PbMiscTextAttr.h"
#include "chart3d/PbNumericDisplayFormat.h"
#include "chart3d/PoBase.h"

#include <Inventor/fields/SoSFEnum.h>
#include <Inventor/fields/SoSFFloat.h>
#include <Inventor/fields/SoSFString.h>
#include <Inventor/fields/SoSFVec2f.h>

#include <string>
#include <vector>

class PixelInset;
class PbIsovaluesList;
class PbNonLinearDataMapping2;

// A value legend in normalised window coordinates (−1..1; place it before any camera): a
// background rectangle with a border from start to end, a title at the top inside the margins, and
// below it a column of boxes, one per interval between consecutive isovalues, lowest at the
// bottom, each as tall as its share of the value range and filled with the mapping's colour of
// its lower value; every distinct isovalue is labelled beside its box edge. The legend lies in
// front of the scene.
class PoLinearValueLegend : public PoBase {
    SO_KIT_HEADER(PoLinearValueLegend);
    SO_KIT_CATALOG_ENTRY_HEADER(backgroundSeparator);
    SO_KIT_CATALOG_ENTRY_HEADER(backgroundApp);
    SO_KIT_CATALOG_ENTRY_HEADER(background);
    SO_KIT_CATALOG_ENTRY_HEADER(borderSeparator);
    SO_KIT_CATALOG_ENTRY_HEADER(backgroundBorderApp);
    SO_KIT_CATALOG_ENTRY_HEADER(border);

public:
    enum ValueDistribution { ALL_VALUES = 0 };

    SoSFVec2f start;
    SoSFVec2f end;
    SoSFEnum valueDistribution;
    SoSFString titleString;
    // Relative to the legend's width.
    SoSFFloat titleFontSize;
    SoSFEnum titleVisibility;
    // Relative to the legend's height (top, bottom) and width (left, right).
    SoSFFloat marginTop;
    SoSFFloat marginBottom;
    SoSFFloat marginLeft;
    SoSFFloat marginRight;
    // In a viewport narrower than this times its height, the legend widens to hold its title
    // too; elsewhere a longer title runs past its right edge. 0: never.
    SoSFFloat fitTitleBelowAspect;

    static void initClass();
    PoLinearValueLegend();
    PoLinearValueLegend(const SbVec2f& from, const SbVec2f& to, ValueDistribution distribution);

    void setMiscTextAttr(const PbMiscTextAttr& attributes);
    void setFormat(const PbNumericDisplayFormat& format);
    // The data objects stay the caller's; the legend follows their changes.
    void setDataMapping(PbNonLinearDataMapping2* mapping);
    void setIsovaluesList(PbIsovaluesList* isovalues);

protected:
    ~PoLinearValueLegend() override = default;
    void buildGeometry(SoSeparator& geometry) override;
    void forgetData(const PbBase& data) override;

private:
    struct Frame {
        float left;
        float bottom;
        float right;
        float top;
    };

    // A value the column names, and its text.
    struct Label {
        float value;
        std::string text;
    };

    // The background and border, widened as `widen` says.
    void buildFrame(const Frame& outer, PixelInset* widen);
    float buildTitle(SoSeparator& geometry, const Frame& inner) const;
    // The title's size in pixels; 0 when it is not shown.
    float titlePixels() const;
    // The pixels the title takes across.
    float titleWidthPixels() const;
    void buildColumn(SoSeparator& geometry, const Frame& column) const;
    // One label per distinct isovalue, lowest first.
    std::vector<Label> labels() const;
    // The pixels the widest label takes beside the boxes, with a margin.
    float labelColumnPixels() const;

    PbMiscTextAttr textAttr_;
    PbNumericDisplayFormat format_;
    PbNonLinearDataMapping2* mapping_ = nullptr;
    PbIsovaluesList* isovalues_ = nullptr;
};
