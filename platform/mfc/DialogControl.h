#pragma once

#include "mfc/CWnd.h"
#include "mfc/DialogTemplate.h"

constexpr int CB_ERR = -1;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// A control of a dialog: a child window of the dialog around the Qt widget the dialog made for
// it. What a user does to the widget is sent to the dialog at once as the platform's
// notification (WM_COMMAND, or WM_VSCROLL / WM_HSCROLL for spins and scroll bars). The calls
// below act as the program's own calls do and notify nobody, except setting an edit's text
// (EN_CHANGE), a buddy-integer spin's position (its buddy's EN_CHANGE) and Click, which stands
// for a user's click.
class CDialogControl : public CWnd {
public:
    // radioGroup numbers the group of WS_GROUP controls the control belongs to.
    CDialogControl(UINT id, DialogControlKind kind, DWORD style, QWidget* widget, CWnd* dialog, int radioGroup);
    ~CDialogControl() override;

    DialogControlKind Kind() const { return kind_; }

    // Check boxes and radio buttons.
    int GetCheck() const;
    void SetCheck(int state);

    // Combo boxes and list boxes.
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    CString GetLBText(int index) const;
    // The first item from index after `after` (-1: from the start) that begins with the text,
    // case-insensitive; CB_ERR when none.
    int FindString(int after, const char* text) const;

    // Edits: the selection (end -1 for the end of the text) and the most characters typed.
    void SetSel(int start, int end);
    void LimitText(int count);

    // Spins. Up moves towards upper.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Both answer the position before; a buddy-integer spin shows the position in its buddy.
    int SetPos(int position);
    int GetPos() const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;

    // Scroll bars: the parent moves the bar on its notifications.
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
    int SetScrollPos(int position, BOOL redraw = TRUE);
    int GetScrollPos() const;

    // The user's click on a button (nothing for a disabled one).
    void Click();

protected:
    void OnKillFocus(CWnd* newWindow) override;

private:
    void ConnectNotifications();
    void ConnectScrollBar();
    void OnRadioClicked();
    void Step(int delta);
    void ScrollNotify(UINT code, int position);

    DialogControlKind kind_;
    DWORD style_;
    int radioGroup_;
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    HWND buddy_ = nullptr;
};
