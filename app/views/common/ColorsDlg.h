#pragma once

#include "mfc/CDialog.h"
#include "views/common/PlotColors.h"

// The Colors dialog of the plot views: a swatch button per colour; a click on one opens the
// colour dialog and shows the chosen colour at once. The caller fills the colours and takes them
// back on OK.
class CColorsDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    explicit CColorsDlg(CWnd* parent = nullptr);

    PlotColors m_colors{0, 0, 0, 0};

protected:
    BOOL OnInitDialog() override;

private:
    void OnBackgroundColor();
    void OnTextColor();
    void OnGridColor();
    void OnDataColor();
    void PickColor(UINT swatchId, COLORREF& color);
    void ShowSwatch(UINT swatchId, COLORREF color);
};
