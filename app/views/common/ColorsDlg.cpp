/*
 * Edits the four colours in m_colors, each through a button that opens the colour dialog. Each
 * click handler gives PickColor the button's id and a reference to the matching field, so a
 * confirmed choice goes straight into m_colors and ShowSwatch then repaints the button. The
 * buttons are first painted in OnInitDialog, so m_colors has to be filled before the dialog runs.
 */
#include "views/common/ColorsDlg.h"

#include "mfc/CColorDialog.h"
#include "resources/DialogIds.h"

#include <QString>
#include <QWidget>

const MessageMap& CColorsDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CColorsDlg, CDialog>()
                                      .OnCommand(IDC_COLOR_BACKGROUND, &CColorsDlg::OnBackgroundColor)
                                      .OnCommand(IDC_COLOR_TEXT, &CColorsDlg::OnTextColor)
                                      .OnCommand(IDC_COLOR_GRID, &CColorsDlg::OnGridColor)
                                      .OnCommand(IDC_COLOR_DATA, &CColorsDlg::OnDataColor)
                                      .Build();
    return map;
}

CColorsDlg::CColorsDlg(CWnd* parent) : CDialog(IDD_COLORS, parent) {}

BOOL CColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowSwatch(IDC_COLOR_BACKGROUND, m_colors.background);
    ShowSwatch(IDC_COLOR_TEXT, m_colors.text);
    ShowSwatch(IDC_COLOR_GRID, m_colors.grid);
    ShowSwatch(IDC_COLOR_DATA, m_colors.data);
    return TRUE;
}

void CColorsDlg::OnBackgroundColor()
{
    PickColor(IDC_COLOR_BACKGROUND, m_colors.background);
}

void CColorsDlg::OnTextColor()
{
    PickColor(IDC_COLOR_TEXT, m_colors.text);
}

void CColorsDlg::OnGridColor()
{
    PickColor(IDC_COLOR_GRID, m_colors.grid);
}

void CColorsDlg::OnDataColor()
{
    PickColor(IDC_COLOR_DATA, m_colors.data);
}

void CColorsDlg::PickColor(UINT swatchId, COLORREF& color)
{
    CColorDialog dialog(0, 0, this);
    // Any result but OK leaves both the field and its swatch as they were.
    if (dialog.DoModal() != IDOK) {
        return;
    }
    color = dialog.GetColor();
    ShowSwatch(swatchId, color);
    Invalidate(TRUE);
    UpdateWindow();
}

// The swatch is the button's face in the colour, as the control-colour brush paints it.
void CColorsDlg::ShowSwatch(UINT swatchId, COLORREF color)
{
    CWnd* swatch = GetDlgItem(swatchId);
    if (swatch == nullptr || swatch->Widget() == nullptr) {
        return;
    }
    // A COLORREF keeps red in its lowest byte while the style sheet wants red first, so the bytes
    // are taken out one by one: 0x000000FF becomes #ff0000.
    const QString name = QString::asprintf("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    swatch->Widget()->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(name));
}
