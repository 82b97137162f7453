#pragma once

#include "views/profile/ProfilePlotView.h"
#include "views/profile/ProfileSettings.h"

class SpacedText;
struct ProfileScale;

// The Rectangular View: the angular profile as amplitude against angle, one panel (axis 0) or,
// in perpendicular scan mode, two stacked panels (axis 0 above axis 1).
class CPrflView : public CProfilePlotView {
public:
    DECLARE_MESSAGE_MAP()

    CPrflView();

    // Draws panel i (axis i) into its context: frame, angle and amplitude grids with labels,
    // the profile, the limits of the scan, caption and azimuth.
    void DrawPanel(CDC* dc, int i);

    CProfileSettings m_profileSettings;
    // Layout in pixels of a panel: the plot spans x from the left margin to the plot width and y
    // from the bottom margin (its top) to the plot height.
    int m_leftMargin = 0;
    int m_bottomMargin = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;

protected:
    void LayoutPlot() override { LayoutPanels(); }
    void RenderInto(CDC* dc, int panel) override { DrawPanel(dc, panel); }
    std::uint16_t ReadSettings(CRecordArchive* ar) override;
    std::uint16_t WriteSettings(CRecordArchive* ar) const override;

private:
    void LayoutPanels();
    int AngleX(double angle) const;
    int FractionY(double fraction) const;
    void DrawAngleGrid(SpacedText& texts);
    void DrawAmplitudeGrid(SpacedText& texts, const ProfileScale& scale);
    void DrawAmplitudeLine(SpacedText& texts, double fraction);
    void DrawLimitLines(CDC* dc);
    void DrawCurve(CDC* dc, int i, const ProfileScale& scale);
    void DrawCaption(SpacedText& texts, const ProfileScale& scale);
    void DrawAzimuth(SpacedText& texts, int i);
};
