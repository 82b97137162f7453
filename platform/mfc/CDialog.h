#pragma once

#include "mfc/CWnd.h"
#include "mfc/DialogControl.h"
#include "win32/MessageBoxStyles.h"

#include <memory>
#include <vector>

class CDataExchange;
class QDialog;

// A dialog built from its template: a Qt dialog with one widget per control, placed by dialog
// units of the template's font. Modal through DoModal; modeless through Create, owned by whoever
// created it until DestroyWindow. Ending a modeless dialog (OK, Cancel, its close button)
// destroys its window; the object stays for its owner to delete.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless: builds the window and runs OnInitDialog; the window stays hidden until
    // ShowWindow. FALSE when the template is unknown or the window exists already.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // IDOK or IDCANCEL as the dialog ended, -1 when it could not be built.
    INT_PTR DoModal();
    void EndDialog(int result);

    // Fills the controls from the members (FALSE) or the members from the controls (TRUE); a
    // refused value shows why, puts the focus back on its control and answers FALSE.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    CDialogControl* GetDlgItem(int id) const;
    void GotoDlgCtrl(CWnd* control);
    BOOL DestroyWindow() override;

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    // Screen position and outer size (frame included) in pixels.
    void MoveWindow(int x, int y, int width, int height);
    void GetWindowRect(RECT* rect) const override;
    void GetClientRect(RECT* rect) const override;
    void SetWindowText(const char* text) override;
    // A modeless box that a long operation keeps alive by running the waiting messages: while it
    // is shown, user input reaches no other window of the program. Called before it is shown.
    void KeepInputToItself();

    QDialog* Widget() const { return widget_.get(); }

protected:
    // Fills the controls (UpdateData(FALSE)); TRUE lets the framework choose the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // A control's notification; OK and Cancel buttons are handled here. TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL BuildWindow(UINT templateId);
    void AddControl(const DialogItemTemplate& item, int unitWidth, int unitHeight);

    UINT templateId_;
    CWnd* parent_;
    std::unique_ptr<QDialog> widget_;
    std::vector<std::unique_ptr<CDialogControl>> controls_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = IDCANCEL;
};
