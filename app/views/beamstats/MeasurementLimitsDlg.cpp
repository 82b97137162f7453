/*
 * Edits the two limits of one table row. The caller fills the members before opening the box, the
 * exchange moves them to the controls and back, and the check boxes decide which edit fields are
 * enabled.
 */
#include "views/beamstats/MeasurementLimitsDlg.h"

#include "mfc/DataExchange.h"
#include "mfc/MessageMap.h"
#include "resources/BeamStatisticsIds.h"

const MessageMap& CMeasurementLimitsDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CMeasurementLimitsDlg, CDialog>()
                                      .OnCommand(IDC_MIN_LIMIT_ON, &CMeasurementLimitsDlg::EnableEdits)
                                      .OnCommand(IDC_MAX_LIMIT_ON, &CMeasurementLimitsDlg::EnableEdits)
                                      .Build();
    return map;
}

CMeasurementLimitsDlg::CMeasurementLimitsDlg(CWnd* parent) : CDialog(IDD_MEASUREMENT_LIMITS, parent) {}

BOOL CMeasurementLimitsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title.c_str());
    // The base class has run the exchange by now, so the check boxes already show the row's
    // switches.
    EnableEdits();
    return TRUE;
}

// Both numbers are exchanged whether or not their limit is on.
void CMeasurementLimitsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MIN_LIMIT_ON, m_minOn);
    DDX_Text(pDX, IDC_MIN_LIMIT, m_min);
    DDX_Check(pDX, IDC_MAX_LIMIT_ON, m_maxOn);
    DDX_Text(pDX, IDC_MAX_LIMIT, m_max);
}

void CMeasurementLimitsDlg::EnableEdits()
{
    GetDlgItem(IDC_MIN_LIMIT)->EnableWindow(IsDlgButtonChecked(IDC_MIN_LIMIT_ON));
    GetDlgItem(IDC_MAX_LIMIT)->EnableWindow(IsDlgButtonChecked(IDC_MAX_LIMIT_ON));
}

void CMeasurementLimitsDlg::OnOK()
{
    // The order of the limits matters only when both are on. UpdateData must come first, since the
    // comparison uses the members. Equal limits pass: 5 and 5 is accepted, 5 and 4 is refused and
    // the box stays open.
    if (IsDlgButtonChecked(IDC_MIN_LIMIT_ON) && IsDlgButtonChecked(IDC_MAX_LIMIT_ON)) {
        if (!UpdateData(TRUE)) {
            return;
        }
        if (m_max < m_min) {
            MessageBox("Minimum value must be smaller than maximum value!", nullptr, MB_OK);
            return;
        }
    }
    CDialog::OnOK();
}
