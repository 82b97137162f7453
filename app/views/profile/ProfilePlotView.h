#pragma once

#include "document/RecordArchive.h"
#include "views/common/PlotView.h"
#include "views/profile/ProfilePlotSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the rectangular and polar profile views share: the settings with their angle window,
// Normalize, Timing, Zoom Angle, Colors and the scale commands, the update hints, the context
// menu, the sizing and refresh sequence and the load and save of the settings record. A
// derived view lays out and draws its panels and (de)serialises its own record layout.
struct ProfileScale;

class CProfilePlotView : public CPlotView {
public:
    DECLARE_MESSAGE_MAP()

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    BOOL LoadViewState(CRecordArchive* ar) override;
    BOOL SaveViewState(CRecordArchive* ar) override;
    void RefreshView() override;
    void ApplyTiming() override;

    ProfilePlotSettings& Settings() { return m_settings; }
    float AngleStart() const { return m_angleStart; }
    float AngleEnd() const { return m_angleEnd; }

protected:
    // resourceId names the menu (whose fourth popup is the context menu) and the local toolbar.
    // The settings belong to the derived view, which calls TakeInitialSettings once they exist.
    CProfilePlotView(WORD viewKind, ProfilePlotSettings& settings, UINT resourceId, std::string title);

    // The angle window, pens and brush from the default settings; the text pen of the given width.
    void TakeInitialSettings(int textPenWidth);

    virtual std::uint16_t ReadSettings(CRecordArchive* ar) = 0;
    virtual std::uint16_t WriteSettings(CRecordArchive* ar) const = 0;

    void UpdateAngleWindow();
    void UpdatePointCount();
    // The angle window can be mapped: a range above 0 and finite ends of a sane size.
    bool AngleWindowUsable() const;
    // The whole multiples of the grid step inside the angle window (none for a step below 1);
    // lines outside the window would stand in the margins.
    std::vector<long long> GridAngles() const;
    // The ends of the scan (+-GetAngleRange) that lie inside the window beyond its other edge.
    std::vector<double> LimitAngles();
    // Walks the profile of an axis as a polyline: each point inside the angle window goes to
    // place (angle in degrees, plotted value), which answers its pixel or nothing to skip it;
    // a point where a logarithmic curve breaks lifts the pen.
    void DrawProfile(CDC* dc, int axis, const ProfileScale& scale,
                     const std::function<std::optional<POINT>(double angle, double value)>& place);

    void OnSize(UINT type, int cx, int cy) override;
    void OnRButtonUp(UINT flags, POINT point) override;

    void OnNewScan();
    void OnDataUpdated(WPARAM wParam);
    void OnScanModeChanged();
    void OnUnitsChanged(WPARAM wParam);
    void OnParametersChanged();
    // Posted forms of the hints; a derived view maps the new-scan message to one of the two.
    LRESULT OnNewScanMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNewScanWhileCollectingMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDataUpdatedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnScanModeChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnUnitsChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnParametersChangedMessage(WPARAM wParam, LPARAM lParam);

    void OnNormalize();
    void OnUpdateNormalize(CCmdUI* cmdUI);
    void OnTiming();
    void OnUpdateTiming(CCmdUI* cmdUI);
    void OnColors();
    void OnZoomAngle();
    void OnScaleLinear1();
    void OnScaleLinear10();
    void OnScaleLinear100();
    void OnScaleLinear1000();
    void OnScaleLog();
    void OnUpdateScaleLinear1(CCmdUI* cmdUI);
    void OnUpdateScaleLinear10(CCmdUI* cmdUI);
    void OnUpdateScaleLinear100(CCmdUI* cmdUI);
    void OnUpdateScaleLinear1000(CCmdUI* cmdUI);
    void OnUpdateScaleLog(CCmdUI* cmdUI);

    ProfilePlotSettings& m_settings;
    float m_angleStart = 0;
    float m_angleEnd = 0;

private:
    void Relayout();
    void SetTitle();
    BOOL NormalizeAvailable();
    void SetLinearScale(std::uint16_t factor);
    void CheckLinearScale(CCmdUI* cmdUI, std::uint16_t factor) const;

    const UINT m_resourceId;
    const std::string m_title;
};
