#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDialog;
class CDialogControl;
class CWnd;

// One exchange between a dialog's members and its controls. Each DDX_ call first names its
// control; a DDV_ call checks the value just taken from the control named last. A refusal shows
// the framework's message, puts the focus on that control and ends the exchange.
class CDataExchange {
public:
    // Thrown by Fail and caught by CDialog::UpdateData.
    struct Refusal {};

    CDataExchange(CDialog* dialog, BOOL saveAndValidate);

    // The control with that id; a missing control refuses the exchange.
    CDialogControl* PrepareCtrl(int id);
    CDialogControl* PrepareEditCtrl(int id);
    // Shows the text, focuses the last control named and ends the exchange.
    [[noreturn]] void Fail(const CString& text);
    // The control named last.
    CDialogControl* LastControl() const { return last_; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    CDialogControl* last_ = nullptr;
};

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, short& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
// Shown with six significant digits ("%.*g"); "nan", "inf" and numbers beyond a float are refused.
void DDX_Text(CDataExchange* pDX, int id, float& value);
// Shown with fifteen significant digits; "nan" and "inf" are refused.
void DDX_Text(CDataExchange* pDX, int id, double& value);
// Hands the control over to the window object on the first exchange (subclassing).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// A drop-down list selects the first item that begins with the text (case-insensitive) and gives
// back the selected item's text, "" for none; an editable combo box exchanges its text.
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
// The selected item of a combo box, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minimum, float maximum);
// Loading limits what can be typed; saving refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count);
