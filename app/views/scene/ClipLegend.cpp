/*
 * Builds the value legend that a scene hangs in its graph and later swaps its title in place; both
 * functions choose the title by the same `decibels` test.
 */
#include "views/scene/ClipLegend.h"

#include "chart3d/PbMiscTextAttr.h"
#include "chart3d/PbNumericDisplayFormat.h"
#include "chart3d/PoLinearValueLegend.h"

// The node is returned with a reference count of zero; the parent it is added to takes the first
// reference and keeps it alive from then on.
PoLinearValueLegend* BuildClipLegend(bool decibels, float titleFontSize)
{
    PbMiscTextAttr text;
    text.setFontName("Courier");
    PbNumericDisplayFormat format;
    format.setFormat(PbNumericDisplayFormat::FLOAT_FORMAT, 0, 1);

    auto* legend = new PoLinearValueLegend(SbVec2f(-0.98f, -0.98f), SbVec2f(-0.65f, 0.98f), PoLinearValueLegend::ALL_VALUES);
    legend->titleString = decibels ? kDecibelLegendTitle : kClipLegendTitle;
    legend->titleFontSize = titleFontSize;
    legend->marginTop = 0.02f;
    legend->marginBottom = 0.02f;
    legend->marginRight = 0.05f;
    legend->marginLeft = 0.05f;
    legend->titleVisibility = PoBase::VISIBILITY_ON;
    legend->setMiscTextAttr(text);
    legend->setFormat(format);
    legend->set("backgroundApp.material", "diffuseColor 0.3 0.3 0.3");
    legend->set("backgroundBorderApp.material", "diffuseColor 1 0 0");
    return legend;
}

void RetitleClipLegend(PoLinearValueLegend& legend, bool decibels)
{
    legend.titleString = decibels ? kDecibelLegendTitle : kClipLegendTitle;
    // Regenerates the legend from its fields, so the title has to be set first.
    legend.rebuild();
}
