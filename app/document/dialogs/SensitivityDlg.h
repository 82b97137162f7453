#pragma once

#include "mfc/CDialog.h"

class CBrimlow32Doc;

// The modal Sensitivity box: gain, smoothing filter width and averages, each pushed to the
// document as soon as it is typed or spun. Its OK button stays disabled, so it ends through
// Cancel and the opener restores what it started with.
class CSensitivityDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CSensitivityDlg(CWnd* parent = nullptr);

    CBrimlow32Doc* m_pDoc = nullptr;
    // 0 or 1 show the gain of that head class; any other hides the gain.
    int m_headClass = -1;
    short m_filter = 1;
    short m_averages = 1;
    short m_gainClass0 = 0;
    short m_gainClass1 = 0;
    // While set, edit changes (the first fill of the edits) are not pushed.
    BOOL m_initialising = TRUE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;

private:
    void ShowGainControls();
    void OnChangeFilter();
    void OnChangeAverages();
    void OnChangeGainClass0();
    void OnChangeGainClass1();
    void OnKillFocusFilter();
    void OnSensitivityLevel();
    // The edit's number when it lies in [minimum, maximum]; false otherwise (not pushed).
    bool ReadValueInRange(UINT id, int minimum, int maximum, int& value) const;

    bool noticeShown_ = false;
};
