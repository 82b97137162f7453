#pragma once

#include "text/SpacedText.h"
#include "views/profile/PolarSettings.h"
#include "views/profile/ProfilePlotView.h"

#include <string>
#include <vector>

struct ProfileScale;

// The Polar View: the angular profile on a semicircle (0° straight up, -90° left, +90° right,
// amplitude outwards); one half (axis 0) or, in perpendicular scan mode, two halves stacked.
class CPolarView : public CProfilePlotView {
public:
    DECLARE_MESSAGE_MAP()

    CPolarView();

    // Draws half `half` (axis `half`) into its context: baseline, spokes, rings with labels, the
    // profile clipped to the rim, the limits of the scan, caption and azimuth.
    void DrawHalf(CDC* dc, int half);

    CPolarSettings m_polarSettings;
    // Margins and the plot's right and bottom limits, in pixels, shared by both halves.
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    int m_labelHeight = 0;

    // The semicircle of a half: diameter, radius and centre.
    struct Geometry {
        int diameter;
        int radius;
        int cx;
        int cy;
    };
    // Below the margins; a half whose titles take more lines draws its semicircle lower.
    Geometry HalfGeometry() const;

protected:
    void LayoutPlot() override { LayoutHalves(); }
    void RenderInto(CDC* dc, int panel) override { DrawHalf(dc, panel); }
    std::uint16_t ReadSettings(CRecordArchive* ar) override;
    std::uint16_t WriteSettings(CRecordArchive* ar) const override;

private:
    void LayoutHalves();
    // The semicircle whose rim stands `top` pixels down.
    Geometry GeometryBelow(int top) const;
    double AnglePhi(double angle) const;
    POINT PointAt(const Geometry& geometry, double radius, double phi) const;
    void DrawSpokes(SpacedText& texts, const Geometry& geometry);
    void DrawRings(SpacedText& texts, const Geometry& geometry, const ProfileScale& scale);
    // A ring's label and its place among the rings.
    struct RingLabel {
        long long position;
        std::string text;
    };
    // Draws the ring and adds its labels, on both sides, to `labels`.
    void DrawRing(SpacedText& texts, const Geometry& geometry, int radius, const RingLabel& label,
                  std::vector<SpacedText::ScaleLabel>& labels);
    static SpacedText::ScaleLabel CentreLabel(const Geometry& geometry, long long position);
    void DrawLimitLines(CDC* dc, const Geometry& geometry);
    void DrawCurve(CDC* dc, int half, const Geometry& geometry, const ProfileScale& scale);
};
