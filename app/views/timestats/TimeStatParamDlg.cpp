/*
 * Lets the user pick the plotted parameter, its clip level or amplitude reference, the axes and
 * the curve colours. One group of radio buttons and one edit field serve both clip levels and
 * amplitude references, and UpdateParamControls relabels, shows or hides them for the chosen
 * parameter. Clicks are stored in the members at once and the controls are redrawn from those
 * members, so a member must be current before a redraw. The texts of the axis buttons are also
 * results: OnOK rebuilds them and returns them as the curve names.
 */
#include "views/timestats/TimeStatParamDlg.h"

#include "document/TavDoc.h"
#include "mfc/DataExchange.h"
#include "mfc/StringTable.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "services/CommonDialogService.h"
#include "views/timestats/TimeStatParamTypes.h"
#include "win32/CLocaleFormat.h"

#include <QWidget>
#include <cmath>

namespace {

// Clip levels are held in tenths of a percent, so 135 is 13.5%. The order must match the buttons
// in kClipButtons and the texts in ShowClipBlock.
constexpr WORD kClipPresets[] = {50, 135, 500};
constexpr UINT kClipButtons[] = {IDC_TSP_CLIP_PRESET1, IDC_TSP_CLIP_PRESET2, IDC_TSP_CLIP_PRESET3};
constexpr UINT kClipGroupControls[] = {IDC_TSP_CLIP_GROUP,   IDC_TSP_CLIP_PRESET1, IDC_TSP_CLIP_PRESET2,
                                       IDC_TSP_CLIP_PRESET3, IDC_TSP_CLIP_USER,    IDC_TSP_USER_VALUE};
// The scan mode in which both axes are offered; in others ShowAxisBlock hides the second axis and
// "both".
constexpr int kPerpendicularScanMode = 2;
constexpr int kUserPreset = 3;

// A value typed in units of 1 (percent or degrees) as whole tenths, truncated toward zero; the
// small tolerance keeps 0.7 from becoming 6 tenths through its binary error.
int TenthsOf(float value)
{
    const double tenths = static_cast<double>(value) * 10.0;
    // The tolerance takes the sign of the value, so negative angles are treated alike: -0.7 gives
    // -7 and -12.34 gives -123.
    return static_cast<int>(std::trunc(tenths + std::copysign(1e-4, tenths)));
}

// The format comes from the string table and must take exactly one floating-point value here, and
// two in the overload below.
CString Format(UINT id, double first)
{
    return FormatInCLocale(LoadString(id).c_str(), first);
}

CString Format(UINT id, double first, double second)
{
    return FormatInCLocale(LoadString(id).c_str(), first, second);
}

} // namespace

// The three presets and the user button have separate handlers, which all end in
// ChooseClipOrReference with their position in the group.
const MessageMap& CTimeStatParamDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CTimeStatParamDlg, CDialog>()
                                      .OnNotify(IDC_TSP_PARAMETER, CBN_SELCHANGE, &CTimeStatParamDlg::OnParamSelChange)
                                      .OnCommand(IDC_TSP_AXIS0, &CTimeStatParamDlg::OnAxis0)
                                      .OnCommand(IDC_TSP_AXIS1, &CTimeStatParamDlg::OnAxis1)
                                      .OnCommand(IDC_TSP_AXIS_BOTH, &CTimeStatParamDlg::OnAxisBoth)
                                      .OnCommand(IDC_TSP_CLIP_PRESET1, &CTimeStatParamDlg::OnClipPreset1)
                                      .OnCommand(IDC_TSP_CLIP_PRESET2, &CTimeStatParamDlg::OnClipPreset2)
                                      .OnCommand(IDC_TSP_CLIP_PRESET3, &CTimeStatParamDlg::OnClipPreset3)
                                      .OnCommand(IDC_TSP_CLIP_USER, &CTimeStatParamDlg::OnClipUser)
                                      .OnCommand(IDC_TSP_COLOR0, &CTimeStatParamDlg::OnColor0)
                                      .OnCommand(IDC_TSP_COLOR1, &CTimeStatParamDlg::OnColor1)
                                      .Build();
    return map;
}

CTimeStatParamDlg::CTimeStatParamDlg(CWnd* parent) : CDialog(IDD_TIME_STAT_PARAMS, parent) {}

// Fills the list with the parameters available in this setup and only then selects the stored
// name, since the search needs the entries in place. The angle ratio needs perpendicular axes, and
// the last two parameters need a document in MFD mode.
BOOL CTimeStatParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogControl* names = GetDlgItem(IDC_TSP_PARAMETER);
    const bool mfd = m_pDoc != nullptr && m_pDoc->IsMfdMode();
    for (const UINT id : {IDS_PARAM_ANGULAR_WIDTH, IDS_PARAM_ANGULAR_CENTROID, IDS_PARAM_ANGULAR_PEAK,
                          IDS_PARAM_ANGLE_RATIO, IDS_PARAM_AMPLITUDE, IDS_PARAM_NUMERICAL_APERTURE, IDS_PARAM_MFD,
                          IDS_PARAM_EFFECTIVE_AREA}) {
        const bool offered = (id != IDS_PARAM_ANGLE_RATIO || m_perpendicular) &&
                             ((id != IDS_PARAM_MFD && id != IDS_PARAM_EFFECTIVE_AREA) || mfd);
        if (offered) {
            names->AddString(LoadString(id).c_str());
        }
    }
    names->SetCurSel(names->FindString(-1, m_paramName.c_str()));
    UpdateParamControls(m_paramName);
    PaintColorButtons();
    return TRUE;
}

// The parameter name is exchanged before the user value because it decides the permitted range:
// -90 to 90 for the amplitude angle, 0 to 100 for a percentage.
void CTimeStatParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_TSP_PARAMETER, m_paramName);
    // A hidden user value belongs to no choice on show, so it is neither read nor checked.
    const QWidget* userValue = GetDlgItem(IDC_TSP_USER_VALUE)->Widget();
    if (pDX->m_bSaveAndValidate && (userValue == nullptr || userValue->isHidden())) {
        return;
    }
    DDX_Text(pDX, IDC_TSP_USER_VALUE, m_userValue);
    if (m_paramName == LoadString(IDS_PARAM_AMPLITUDE)) {
        DDV_MinMaxFloat(pDX, m_userValue, -90.0f, 90.0f);
    } else {
        DDV_MinMaxFloat(pDX, m_userValue, 0.0f, 100.0f);
    }
}

// Without a document the angle is 0, so the axis names can still be built.
double CTimeStatParamDlg::PhiOf(WORD axis) const
{
    return m_pDoc != nullptr ? m_pDoc->GetPhi(axis, 1) : 0.0;
}

CString CTimeStatParamDlg::UnitText() const
{
    return m_pDoc != nullptr ? AmplitudeUnitText(*m_pDoc, false) : CString();
}

// Parameters are told apart by their string table text, so the names in the list and in
// m_paramName must come from the same strings.
bool CTimeStatParamDlg::UsesClipLevel(const CString& name) const
{
    return name == LoadString(IDS_PARAM_ANGULAR_WIDTH) || name == LoadString(IDS_PARAM_ANGLE_RATIO) ||
           name == LoadString(IDS_PARAM_NUMERICAL_APERTURE);
}

// The replacement of "both" by the first axis affects the button only; m_axisChoice keeps its
// value until OnOK reads the buttons.
void CTimeStatParamDlg::ShowAxisBlock()
{
    // "Both" stays hidden with a single axis, so it cannot stay checked either.
    const bool bothAxes = m_scanMode == kPerpendicularScanMode;
    const int choice = (!bothAxes && m_axisChoice == 2) ? 0 : m_axisChoice;
    // The choice is added to the first id, so the three axis buttons need consecutive ids in the
    // order 0, 1, both.
    CheckRadioButton(IDC_TSP_AXIS0, IDC_TSP_AXIS_BOTH, static_cast<int>(IDC_TSP_AXIS0) + choice);
    for (const UINT id : {IDC_TSP_COLOR1, IDC_TSP_AXIS1, IDC_TSP_AXIS_BOTH}) {
        GetDlgItem(static_cast<int>(id))->ShowWindow(bothAxes ? SW_SHOW : SW_HIDE);
    }
}

// Sets up the shared group for clip levels and marks the preset equal to m_clipLevel, or the user
// button when none is. A level of 200 selects the user button and shows 20.0. A typed 13.5 is
// stored as 135, so the redraw marks the 13.5% preset and disables the field.
void CTimeStatParamDlg::ShowClipBlock(const CString& name)
{
    const char* const texts[] = {"5%", "13.5%", "50%", "User (%)"};
    const UINT buttons[] = {IDC_TSP_CLIP_PRESET1, IDC_TSP_CLIP_PRESET2, IDC_TSP_CLIP_PRESET3, IDC_TSP_CLIP_USER};
    GetDlgItem(IDC_TSP_CLIP_GROUP)->SetWindowText(name.c_str());
    for (const UINT id : kClipGroupControls) {
        GetDlgItem(static_cast<int>(id))->ShowWindow(SW_SHOW);
    }
    int checked = kUserPreset;
    for (int preset = 0; preset < kUserPreset; ++preset) {
        GetDlgItem(static_cast<int>(buttons[preset]))->SetWindowText(texts[preset]);
        if (m_clipLevel == kClipPresets[preset]) {
            checked = preset;
        }
    }
    GetDlgItem(IDC_TSP_CLIP_USER)->SetWindowText(texts[kUserPreset]);
    CheckRadioButton(IDC_TSP_CLIP_PRESET1, IDC_TSP_CLIP_USER, static_cast<int>(buttons[checked]));
    // With a preset active the field shows 80.0, which is also the value taken if the user button
    // is clicked next.
    SetDlgItemText(IDC_TSP_USER_VALUE,
                   checked == kUserPreset ? FormatInCLocale("%.1f", m_clipLevel * 0.1).c_str() : "80.0");
    GetDlgItem(IDC_TSP_USER_VALUE)->EnableWindow(checked == kUserPreset);
}

// Uses the same group for the amplitude reference. The first preset is hidden, so references 0, 1
// and 2 sit on the second preset, the third preset and the user button.
void CTimeStatParamDlg::ShowAmplitudeBlock()
{
    const UINT buttons[] = {IDC_TSP_CLIP_PRESET2, IDC_TSP_CLIP_PRESET3, IDC_TSP_CLIP_USER};
    GetDlgItem(IDC_TSP_CLIP_GROUP)->SetWindowText(LoadString(IDS_PARAM_AMPLITUDE).c_str());
    for (const UINT id : kClipGroupControls) {
        GetDlgItem(static_cast<int>(id))->ShowWindow(id == IDC_TSP_CLIP_PRESET1 ? SW_HIDE : SW_SHOW);
    }
    GetDlgItem(IDC_TSP_CLIP_PRESET2)->SetWindowText(LoadString(IDS_REFERENCE_CENTROID).c_str());
    GetDlgItem(IDC_TSP_CLIP_PRESET3)->SetWindowText(LoadString(IDS_REFERENCE_PEAK).c_str());
    GetDlgItem(IDC_TSP_CLIP_USER)->SetWindowText((LoadString(IDS_REFERENCE_USER) + "(°)").c_str());
    // Guards the array index; with another value no button is checked here.
    if (m_amplitudeReference >= 0 && m_amplitudeReference <= 2) {
        CheckRadioButton(IDC_TSP_CLIP_PRESET1, IDC_TSP_CLIP_USER, static_cast<int>(buttons[m_amplitudeReference]));
    }
    // The angle is held in tenths of a degree, so -125 is shown as -12.5.
    SetDlgItemText(IDC_TSP_USER_VALUE, FormatInCLocale("%.1f", m_userAngle * 0.1).c_str());
    GetDlgItem(IDC_TSP_USER_VALUE)->EnableWindow(m_amplitudeReference == 2);
}

// Hiding the user value also takes it out of validation, as DoDataExchange skips a hidden field.
void CTimeStatParamDlg::HideClipBlock()
{
    for (const UINT id : kClipGroupControls) {
        GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
    }
}

// Redraws the controls for a parameter from the members, overwriting text typed but not yet
// stored. The name is an argument because a new list selection is shown before m_paramName is
// updated. A name that matches no branch leaves the controls unchanged.
void CTimeStatParamDlg::UpdateParamControls(const CString& name)
{
    const double clip = m_clipLevel * 0.1;
    const auto setAxisTexts = [this](const CString& first, const CString& second) {
        SetDlgItemText(IDC_TSP_AXIS0, first.c_str());
        SetDlgItemText(IDC_TSP_AXIS1, second.c_str());
    };
    if (UsesClipLevel(name) && name != LoadString(IDS_PARAM_ANGLE_RATIO)) {
        const UINT format =
            name == LoadString(IDS_PARAM_ANGULAR_WIDTH) ? IDS_ANGULAR_WIDTH_NAME : IDS_NUMERICAL_APERTURE_NAME;
        ShowClipBlock(name);
        ShowAxisBlock();
        setAxisTexts(Format(format, clip, PhiOf(0)), Format(format, clip, PhiOf(1)));
        return;
    }
    // The ratio combines both axes into one curve, so only the first axis button remains, checked
    // and labelled with the clip level alone.
    if (name == LoadString(IDS_PARAM_ANGLE_RATIO)) {
        if (!m_perpendicular) {
            return;
        }
        ShowClipBlock(name);
        // Only the button changes here; m_axisChoice survives a visit to this parameter and is
        // restored on screen by ShowAxisBlock for the next one.
        CheckRadioButton(IDC_TSP_AXIS0, IDC_TSP_AXIS_BOTH, IDC_TSP_AXIS0);
        for (const UINT id : {IDC_TSP_COLOR1, IDC_TSP_AXIS1, IDC_TSP_AXIS_BOTH}) {
            GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
        }
        SetDlgItemText(IDC_TSP_AXIS0, Format(IDS_ANGLE_RATIO_NAME, clip).c_str());
        return;
    }
    if (name == LoadString(IDS_PARAM_AMPLITUDE)) {
        ShowAmplitudeBlock();
        ShowAxisBlock();
        const CString units = UnitText();
        const auto amplitudeName = [&](WORD axis) {
            switch (m_amplitudeReference) {
            case 0: return FormatInCLocale(LoadString(IDS_CENTROID_AMPLITUDE_NAME).c_str(), PhiOf(axis), units.c_str());
            case 1: return FormatInCLocale(LoadString(IDS_PEAK_AMPLITUDE_NAME).c_str(), PhiOf(axis), units.c_str());
            default:
                return FormatInCLocale(LoadString(IDS_USER_AMPLITUDE_NAME).c_str(), m_userAngle * 0.1, PhiOf(axis),
                                       units.c_str());
            }
        };
        setAxisTexts(amplitudeName(0), amplitudeName(1));
        return;
    }
    const struct {
        UINT nameId;
        UINT formatId;
    } phiOnly[] = {{IDS_PARAM_ANGULAR_CENTROID, IDS_ANGULAR_CENTROID_NAME},
                   {IDS_PARAM_ANGULAR_PEAK, IDS_ANGULAR_PEAK_NAME},
                   {IDS_PARAM_MFD, IDS_MFD_NAME},
                   {IDS_PARAM_EFFECTIVE_AREA, IDS_EFFECTIVE_AREA_NAME}};
    for (const auto& entry : phiOnly) {
        if (name == LoadString(entry.nameId)) {
            HideClipBlock();
            ShowAxisBlock();
            setAxisTexts(Format(entry.formatId, PhiOf(0)), Format(entry.formatId, PhiOf(1)));
            return;
        }
    }
}

// m_paramName stays as it was until the next UpdateData call. A negative index means that nothing
// is selected.
void CTimeStatParamDlg::OnParamSelChange()
{
    CDialogControl* names = GetDlgItem(IDC_TSP_PARAMETER);
    const int selected = names->GetCurSel();
    if (selected >= 0) {
        UpdateParamControls(names->GetLBText(selected));
    }
}

void CTimeStatParamDlg::OnAxis0()
{
    m_axisChoice = 0;
}

void CTimeStatParamDlg::OnAxis1()
{
    m_axisChoice = 1;
}

void CTimeStatParamDlg::OnAxisBoth()
{
    m_axisChoice = 2;
}

// Enables the field to match the user button, then reads the controls. False means the typed value
// was refused, and the caller then leaves the stored choice alone.
bool CTimeStatParamDlg::PrepareChoiceChange()
{
    GetDlgItem(IDC_TSP_USER_VALUE)->EnableWindow(IsDlgButtonChecked(IDC_TSP_CLIP_USER) == BST_CHECKED);
    return UpdateData(TRUE) != FALSE;
}

// preset 0..2 are the three preset buttons, 3 the user button.
void CTimeStatParamDlg::ChooseClipOrReference(int preset)
{
    if (!PrepareChoiceChange()) {
        return;
    }
    if (UsesClipLevel(m_paramName)) {
        // The range check in DoDataExchange limits the percentage to 100, so the tenths reach at
        // most 1000 and fit a WORD. The angle gives at most 900 either way and fits a short.
        m_clipLevel = preset == kUserPreset ? static_cast<WORD>(TenthsOf(m_userValue)) : kClipPresets[preset];
    } else if (preset > 0) {
        m_amplitudeReference = preset - 1;
        if (preset == kUserPreset) {
            m_userAngle = static_cast<short>(TenthsOf(m_userValue));
        }
    }
    UpdateParamControls(m_paramName);
}

void CTimeStatParamDlg::OnClipPreset1()
{
    ChooseClipOrReference(0);
}

void CTimeStatParamDlg::OnClipPreset2()
{
    ChooseClipOrReference(1);
}

void CTimeStatParamDlg::OnClipPreset3()
{
    ChooseClipOrReference(2);
}

void CTimeStatParamDlg::OnClipUser()
{
    ChooseClipOrReference(kUserPreset);
}

// An empty result leaves the colour and the button as they were.
void CTimeStatParamDlg::ChooseColor(int set)
{
    if (const std::optional<DWORD> chosen = CommonDialogs().ChooseColor(0)) {
        m_colors[set] = *chosen;
        PaintColorButtons();
    }
}

void CTimeStatParamDlg::OnColor0()
{
    ChooseColor(0);
}

void CTimeStatParamDlg::OnColor1()
{
    ChooseColor(1);
}

void CTimeStatParamDlg::PaintColorButtons()
{
    const UINT buttons[] = {IDC_TSP_COLOR0, IDC_TSP_COLOR1};
    for (int set = 0; set < 2; ++set) {
        const DWORD color = m_colors[set];
        // The lowest byte of the colour is red and the third is blue, the reverse of the order in
        // a style sheet: 0x00FF8000 becomes #0080ff.
        const CString sheet = FormatInCLocale("background-color: #%02x%02x%02x;", static_cast<unsigned>(color & 0xFF),
                                              static_cast<unsigned>((color >> 8) & 0xFF),
                                              static_cast<unsigned>((color >> 16) & 0xFF));
        GetDlgItem(static_cast<int>(buttons[set]))->Widget()->setStyleSheet(QString::fromStdString(sheet));
    }
}

// Reads the group once more on OK, because a value typed after the click on the user button has
// not been stored yet: click, type 25, and only here does m_clipLevel become 250.
void CTimeStatParamDlg::TakeClipOrReference()
{
    if (UsesClipLevel(m_paramName)) {
        for (int preset = 0; preset < kUserPreset; ++preset) {
            if (IsDlgButtonChecked(static_cast<int>(kClipButtons[preset])) == BST_CHECKED) {
                m_clipLevel = kClipPresets[preset];
            }
        }
        if (IsDlgButtonChecked(IDC_TSP_CLIP_USER) == BST_CHECKED) {
            m_clipLevel = static_cast<WORD>(TenthsOf(m_userValue));
        }
    } else if (m_paramName == LoadString(IDS_PARAM_AMPLITUDE)) {
        const UINT references[] = {IDC_TSP_CLIP_PRESET2, IDC_TSP_CLIP_PRESET3, IDC_TSP_CLIP_USER};
        for (int reference = 0; reference < 3; ++reference) {
            if (IsDlgButtonChecked(static_cast<int>(references[reference])) == BST_CHECKED) {
                m_amplitudeReference = reference;
            }
        }
        if (m_amplitudeReference == 2) {
            m_userAngle = static_cast<short>(TenthsOf(m_userValue));
        }
    }
}

// The order matters: the values are read and checked, the clip level or reference is stored, the
// axis texts are rebuilt from it, and only then are they read as names. Reading them earlier would
// return names with the previous level. A refused value keeps the box open.
void CTimeStatParamDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    TakeClipOrReference();
    UpdateParamControls(m_paramName);
    m_names[0] = GetDlgItemText(IDC_TSP_AXIS0);
    m_names[1] = GetDlgItemText(IDC_TSP_AXIS1);
    // UpdateParamControls has just set these buttons from m_axisChoice, which is why the axis
    // handlers record each click. Reading them back turns a hidden "both" into 0, and gives 0 for
    // the angle ratio.
    if (IsDlgButtonChecked(IDC_TSP_AXIS_BOTH) == BST_CHECKED) {
        m_axisChoice = 2;
    } else {
        m_axisChoice = IsDlgButtonChecked(IDC_TSP_AXIS1) == BST_CHECKED ? 1 : 0;
    }
    EndDialog(IDOK);
}
