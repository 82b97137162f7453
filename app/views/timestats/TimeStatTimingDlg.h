#pragma once

#include "mfc/CDialog.h"

// The "Time Stat Timing" box: sampling rate and duration for automatic collection, or manual
// collection with a number of points. The caller sets the members (the first rate limit to the
// document's maximum per second, the number of data sets), runs DoModal and on IDOK reads back
// manual, rate, rate unit, duration, duration unit and points. OK checks the values in a fixed
// order and keeps the box open with a "Parameter error" message on the first rule broken.
class CTimeStatTimingDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CTimeStatTimingDlg(CWnd* parent = nullptr);

    BOOL m_manual = FALSE;
    int m_rateUnit = -1;
    int m_durationUnit = -1;
    UINT m_points = 0;
    UINT m_rate = 0;
    UINT m_duration = 0;
    WORD m_rateLimits[3] = {10, 600, 36000}; // per second, per minute, per hour
    WORD m_dataSets = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;

private:
    // F1 over a control: the control's help as a pop-up.
    LRESULT OnHelpInfo(WPARAM wParam, LPARAM lParam);
    void OnRateUnitChange();
    void OnDurationUnitChange();
    UINT RateLimitOf(int rateUnit) const;
    void ShowParameterError(const char* text);

    int rememberedDurationUnit_ = -1;
};
