#pragma once

#include "mfc/CWnd.h"
#include "mfc/DialogTemplate.h"

class QWidget;

// Notification codes, in the high word of a WM_COMMAND's wParam.
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD EN_CHANGE = 0x0300;

constexpr int CB_ERR = -1;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// A control of a dialog: a window with its own handle around the Qt widget the dialog made for
// it. The widget belongs to the dialog's widget; the dialog destroys both together. What a user
// does to the widget reaches the dialog as a posted WM_COMMAND notification; the calls below act
// as the program's own calls do and notify nobody, except Click, which stands for a user's click.
class CDialogControl : public CWnd {
public:
    CDialogControl(UINT id, DialogControlKind kind, QWidget* widget, HWND dialog);
    ~CDialogControl() override;

    UINT GetDlgCtrlID() const { return id_; }
    DialogControlKind Kind() const { return kind_; }
    QWidget* Widget() const { return widget_; }

    void SetWindowText(const char* text) override;
    void EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    void SetFocus();

    // Check boxes and radio buttons.
    int GetCheck() const;
    void SetCheck(int state);

    // Combo boxes and list boxes.
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);

    // Sends the button's BN_CLICKED to the dialog at once, as a click would.
    void Click();

private:
    void ConnectNotifications();
    void Notify(WORD code);
    void KeepText(const CString& text);

    UINT id_;
    DialogControlKind kind_;
    QWidget* widget_;
    HWND dialog_;
};
