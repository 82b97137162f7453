#pragma once

#include "mfc/CDialog.h"

#include <string>

// The "Time Stat Axes" box: the chart's axis ranges, their automatic flags and the unit of the
// time axis. The caller sets every member, runs DoModal and on IDOK reads back the ranges, the
// X units and both automatic flags. OK checks the values in a fixed order and keeps the box
// open with a "Parameter error" message on the first rule broken. With Y auto set the Y rules
// still hold for Y values the user typed, since the chart shows them until samples rescale it.
class CTimeStatAxesDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CTimeStatAxesDlg(CWnd* parent = nullptr);

    float m_xMax = 0.0f;
    float m_xMin = 0.0f;
    float m_yMax = 0.0f;
    float m_yMin = 0.0f;
    int m_xUnits = -1;
    BOOL m_xAuto = FALSE;
    BOOL m_yAuto = FALSE;
    BOOL m_manual = FALSE;
    WORD m_rate = 0;
    WORD m_rateUnit = 0;
    float m_yStep = 0.0f;
    float m_yMaxAllowed = 0.0f;
    float m_yMinAllowed = 0.0f;
    float m_xMaxAllowed = 0.0f;
    float m_xMinAllowed = 0.0f;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;

private:
    void OnXUnitsChange();
    void StepRangeEnd(UINT edit, UINT otherEnd, float step, float lowest, float highest);
    void SetSpinRange(UINT spin, float value, float lowest, float highest, float step);
    float EditValue(UINT id) const;
    void SetEditValue(UINT id, float value);
    double SamplesOf(float value) const;
    // The message of the first broken rule, "" when all hold.
    std::string CheckX() const;
    std::string CheckY() const;
    // The Y edits hold other texts than they opened with.
    bool YTyped() const;
    void ShowParameterError(const std::string& text);

    CString m_yMinOpened;
    CString m_yMaxOpened;
};
