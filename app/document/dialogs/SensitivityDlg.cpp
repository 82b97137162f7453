/*
 * Keeps the edits, their spins and the document in step while the user adjusts the acquisition. An
 * edit's change handler reads the number back, checks its range and passes it to the document. The
 * filter spin works through the same path: OnVScroll writes the new width into the edit, and the
 * edit's change notification does the rest. m_initialising blocks this path until the first fill
 * is over, and noticeShown_ keeps the odd-width notice from calling itself up again.
 */
#include "document/dialogs/SensitivityDlg.h"

#include "document/BrimlowDoc.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"
#include "mfc/StringTable.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "win32/CLocaleFormat.h"

namespace {

constexpr int kFilterMin = 1;
constexpr int kFilterMax = 99;
constexpr int kFilterSpinMax = 49; // position p stands for width 2p + 1
constexpr int kAveragesMin = 1;
// The largest value that the short m_averages can hold.
constexpr int kAveragesMax = 32767;
constexpr int kGainClass0Max = 139;
constexpr int kGainClass1Max = 159;

} // namespace

const MessageMap& CSensitivityDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CSensitivityDlg, CDialog>()
                                      .OnNotify(IDC_FILTER, EN_CHANGE, &CSensitivityDlg::OnChangeFilter)
                                      .OnNotify(IDC_AVERAGES, EN_CHANGE, &CSensitivityDlg::OnChangeAverages)
                                      .OnNotify(IDC_GAIN_CLASS0, EN_CHANGE, &CSensitivityDlg::OnChangeGainClass0)
                                      .OnNotify(IDC_GAIN_CLASS1, EN_CHANGE, &CSensitivityDlg::OnChangeGainClass1)
                                      .OnNotify(IDC_FILTER, EN_KILLFOCUS, &CSensitivityDlg::OnKillFocusFilter)
                                      .OnCommand(IDC_SENSITIVITY_USER, &CSensitivityDlg::OnSensitivityLevel)
                                      .OnCommand(IDC_SENSITIVITY_LOW, &CSensitivityDlg::OnSensitivityLevel)
                                      .OnCommand(IDC_SENSITIVITY_MEDIUM, &CSensitivityDlg::OnSensitivityLevel)
                                      .OnCommand(IDC_SENSITIVITY_HIGH, &CSensitivityDlg::OnSensitivityLevel)
                                      .Build();
    return map;
}

CSensitivityDlg::CSensitivityDlg(CWnd* parent) : CDialog(IDD_SENSITIVITY, parent) {}

BOOL CSensitivityDlg::OnInitDialog()
{
    // The base call fills the edits, which raises their change notifications. m_initialising must
    // still be set here, or the opening values would be pushed to the document as if typed.
    CDialog::OnInitDialog();
    GetDlgItem(IDC_FILTER_SPIN)->SetRange(0, kFilterSpinMax);
    // The spin starts where the width stands, so that its first step goes on from there.
    GetDlgItem(IDC_FILTER_SPIN)->SetPos(m_filter / 2);
    GetDlgItem(IDC_AVERAGES_SPIN)->SetRange(kAveragesMin, kAveragesMax);
    ShowGainControls();
    CheckRadioButton(IDC_SENSITIVITY_USER, IDC_SENSITIVITY_HIGH, IDC_SENSITIVITY_USER);
    m_initialising = FALSE;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

// Shows at most one of the two gain edits together with its spin. Both edits push through SetGain,
// so the head class decides which range applies: up to 139 for class 0, up to 159 for class 1.
void CSensitivityDlg::ShowGainControls()
{
    const bool class0 = m_headClass == 0;
    const bool class1 = m_headClass == 1;
    for (const UINT id : {IDC_GAIN_CLASS0, IDC_GAIN_CLASS0_SPIN}) {
        GetDlgItem(id)->ShowWindow(class0 ? SW_SHOW : SW_HIDE);
    }
    for (const UINT id : {IDC_GAIN_CLASS1, IDC_GAIN_CLASS1_SPIN}) {
        GetDlgItem(id)->ShowWindow(class1 ? SW_SHOW : SW_HIDE);
    }
    if (class0) {
        GetDlgItem(IDC_GAIN_CLASS0_SPIN)->SetRange(0, kGainClass0Max);
    } else if (class1) {
        GetDlgItem(IDC_GAIN_CLASS1_SPIN)->SetRange(0, kGainClass1Max);
    }
}

void CSensitivityDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTER, m_filter);
    DDV_MinMaxInt(pDX, m_filter, kFilterMin, kFilterMax);
    DDX_Text(pDX, IDC_AVERAGES, m_averages);
    DDV_MinMaxInt(pDX, m_averages, kAveragesMin, kAveragesMax);
    // Both gains are exchanged and checked, whichever of them is visible, so the hidden one must
    // stay in its range too.
    DDX_Text(pDX, IDC_GAIN_CLASS0, m_gainClass0);
    DDV_MinMaxInt(pDX, m_gainClass0, 0, kGainClass0Max);
    DDX_Text(pDX, IDC_GAIN_CLASS1, m_gainClass1);
    DDV_MinMaxInt(pDX, m_gainClass1, 0, kGainClass1Max);
}

// Text that is not a number fails through the translated flag. Reading as signed lets a negative
// entry fail the minimum instead of turning into a large positive number. The value is written
// even when the result is false.
bool CSensitivityDlg::ReadValueInRange(UINT id, int minimum, int maximum, int& value) const
{
    BOOL translated = FALSE;
    value = static_cast<int>(GetDlgItemInt(static_cast<int>(id), &translated, TRUE));
    return translated && value >= minimum && value <= maximum;
}

void CSensitivityDlg::OnChangeFilter()
{
    if (m_initialising) {
        return;
    }
    int value = 0;
    const bool inRange = ReadValueInRange(IDC_FILTER, kFilterMin, kFilterMax, value);
    // The spin follows the typed width even when that width is not pushed. Halving drops the
    // remainder, so 7 and 6 both give position 3.
    GetDlgItem(IDC_FILTER_SPIN)->SetPos(value / 2);
    // A value outside the dialog's own range would reach the acquisition unchecked.
    if (inRange && m_pDoc != nullptr) {
        m_pDoc->SetSmoothing(value);
    }
}

void CSensitivityDlg::OnChangeAverages()
{
    int value = 0;
    if (!m_initialising && ReadValueInRange(IDC_AVERAGES, kAveragesMin, kAveragesMax, value) && m_pDoc != nullptr) {
        m_pDoc->SetAverages(value);
    }
}

void CSensitivityDlg::OnChangeGainClass0()
{
    int value = 0;
    if (!m_initialising && ReadValueInRange(IDC_GAIN_CLASS0, 0, kGainClass0Max, value) && m_pDoc != nullptr) {
        m_pDoc->SetGain(static_cast<WORD>(value));
    }
}

void CSensitivityDlg::OnChangeGainClass1()
{
    int value = 0;
    if (!m_initialising && ReadValueInRange(IDC_GAIN_CLASS1, 0, kGainClass1Max, value) && m_pDoc != nullptr) {
        m_pDoc->SetGain(static_cast<WORD>(value));
    }
}

void CSensitivityDlg::OnVScroll(UINT code, UINT position, CWnd* scrollBar)
{
    // The closing SB_ENDSCROLL is left out because it marks the end of a scroll and not a step.
    // Position 3 writes 7, and the change handler then sets the spin to 7 / 2 = 3 again, so the
    // two settle.
    if (scrollBar != nullptr && scrollBar->GetDlgCtrlID() == IDC_FILTER_SPIN && code != SB_ENDSCROLL) {
        SetDlgItemText(IDC_FILTER, FormatInCLocale("%d", 2 * static_cast<int>(position) + 1).c_str());
    }
    CDialog::OnVScroll(code, position, scrollBar);
}

void CSensitivityDlg::OnKillFocusFilter()
{
    // The notice takes the focus itself; that loss is not a second one.
    if (noticeShown_) {
        return;
    }
    // An empty or unreadable field reads as 0, which is even and so raises the notice too.
    const int value = static_cast<int>(GetDlgItemInt(IDC_FILTER));
    GetDlgItem(IDC_FILTER_SPIN)->SetPos(value / 2);
    if (value % 2 == 0) {
        noticeShown_ = true;
        MessageBox(LoadString(IDS_FILTER_WIDTH_ODD).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
        // Cleared before the focus goes back to the edit, so that the next time the user leaves
        // the field it is checked again.
        noticeShown_ = false;
        GotoDlgCtrl(GetDlgItem(IDC_FILTER));
    }
}

void CSensitivityDlg::OnSensitivityLevel() {}
