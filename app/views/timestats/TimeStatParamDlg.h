#pragma once

#include "mfc/CDialog.h"

class CTavDoc;

// The "Parameters" box of the time statistics view: the plotted quantity, its clip level (for
// widths, ratios and apertures) or its angle reference (for amplitudes), the axis or axes shown
// and the colour of each curve. The radio texts of the axes, composed from the quantity, the
// clip level, the azimuth of each axis and the display units, become the curves' names.
class CTimeStatParamDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CTimeStatParamDlg(CWnd* parent = nullptr);

    CString m_paramName;
    float m_userValue = 0.0f;
    CString m_names[2];
    WORD m_clipLevel = 50;
    int m_axisChoice = 0;
    int m_amplitudeReference = 1;
    short m_userAngle = 0;
    BOOL m_perpendicular = FALSE;
    int m_scanMode = 0;
    CTavDoc* m_pDoc = nullptr;
    DWORD m_colors[2] = {0x0000FF, 0xFF0000};

    // Lays the controls out for a quantity and names the axis radios.
    void UpdateParamControls(const CString& name);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnParamSelChange();
    void OnAxis0();
    void OnAxis1();
    void OnAxisBoth();
    void OnClipPreset1();
    void OnClipPreset2();
    void OnClipPreset3();
    void OnClipUser();
    void OnColor0();
    void OnColor1();

    // The common start of the clip and reference buttons; false when the exchange refused.
    bool PrepareChoiceChange();
    void ChooseClipOrReference(int preset);
    void TakeClipOrReference();
    void ShowAxisBlock();
    void ShowClipBlock(const CString& name);
    void ShowAmplitudeBlock();
    void HideClipBlock();
    void ChooseColor(int set);
    void PaintColorButtons();
    CString UnitText() const;
    double PhiOf(WORD axis) const;
    bool UsesClipLevel(const CString& name) const;
};
