#pragma once

#include "mfc/CDialog.h"

#include <cstdint>

// The modal Power Parameters box: three cone half-angles and three power fractions, each with its
// check box, and the choice of showing the angles as numerical aperture. The caller fills the
// members (cone values as NA when angleAsNa is set) and the two masks, and reads them back on
// IDOK; switching the NA box converts the cone values in place.
class CPowerParamsDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    static constexpr int kRows = 3;

    explicit CPowerParamsDlg(CWnd* parent = nullptr);

    BOOL coneEnabled[kRows] = {};
    BOOL fractionEnabled[kRows] = {};
    float coneAngle[kRows] = {};     // degrees, or NA while angleAsNa is set
    float powerFraction[kRows] = {}; // percent
    BOOL angleAsNa = FALSE;
    std::uint32_t coneMask = 0;      // bit k: cone k shown
    std::uint32_t fractionMask = 0;  // bit k: fraction k shown

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnConeCheck();
    void OnFractionCheck();
    void OnAngleAsNa();
    void ShowConeLabels();
    // Each edit of the rows is enabled exactly when its row's check box is checked.
    void EnableRowEdits(const UINT (&checks)[kRows], const UINT (&edits)[kRows]);
    std::uint32_t CheckedMask(const UINT (&checks)[kRows]) const;
};
