#pragma once

#include "mfc/CDialog.h"

#include <string>

// What the Timing dialog's OK makes of the typed rate: accepted, refused with a message, or a
// question (a rate of zero) whose No keeps the dialog open.
struct TimingCheck {
    enum class Outcome { Accept, Refuse, AskZero };
    Outcome outcome;
    std::string message;
};

// The checks behind the Timing dialog's OK, in order: an empty text, a rate of zero, a rate
// above the limit of its unit (10/s, 600/min, 36000/h, each scaled by maximumRate / 10).
TimingCheck CheckTimingEntry(const std::string& text, int unit, int maximumRate);

// The limit of a rate unit (0 per second, 1 per minute, 2 per hour) for the document's maximum.
UINT TimingRateLimit(int unit, int maximumRate);

// The Timing dialog of the views: the update rate and its unit. In this edition it opens with OK
// disabled (the rate is shown, not changed); the checks of OK stand behind it all the same.
class CTimingDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CTimingDlg(UINT templateId, CWnd* parent = nullptr);

    UINT m_rate = 0;
    int m_unit = 0;
    int m_maximumRate = 10;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
