#pragma once

#include "mfc/CWnd.h"
#include "mfc/DialogControl.h"
#include "win32/MessageBoxStyles.h"

#include <memory>
#include <vector>

class CDataExchange;
class DialogUnits;
class QDialog;

// A dialog built from its template: a Qt dialog, owned by its parent window's widget (the main
// window's when no parent is given), with one control window per template item, placed by
// dialog units of the template's font. Modal through DoModal; modeless through Create, owned by
// whoever created it until DestroyWindow. Ending a modeless dialog (OK, Cancel, its close box)
// destroys its window; the object stays for its owner to delete.
class CDialog : public CWnd {
public:
    DECLARE_MESSAGE_MAP()

    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless: builds the window and runs OnInitDialog; the window stays hidden until
    // ShowWindow. FALSE when the template is unknown or the window exists already.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // IDOK or IDCANCEL as the dialog ended, -1 when it could not be built.
    INT_PTR DoModal();
    void EndDialog(int result);
    BOOL DestroyWindow() override;

    // Fills the controls from the members (FALSE) or the members from the controls (TRUE); a
    // refused value shows why, puts the focus back on its control and answers FALSE.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    CDialogControl* GetDlgItem(int id) const;
    // Focuses the control; an edit gets its whole text selected.
    void GotoDlgCtrl(CWnd* control);
    // Hands control id over to `replacement` (the framework's subclassing): the same widget,
    // the same id, a window of the replacement's class. FALSE when there is no such control.
    BOOL SubclassDlgItem(UINT id, CWnd& replacement);
    // A modeless box that a long operation keeps alive by running the waiting messages: while it
    // is shown, user input reaches no other window of the program. Called before it is shown.
    void KeepInputToItself();

    QDialog* Widget() const;

protected:
    // Fills the controls (UpdateData(FALSE)); TRUE lets the framework choose the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // The close box: Cancel.
    void OnClose() override;

private:
    BOOL BuildWindow(UINT templateId);
    void AddControl(const DialogItemTemplate& item, const DialogUnits& units);
    void GiveTextsTheFreeRoom(int gap);
    void GiveLabelsTheirControls();
    void RunModalLoop();

    UINT templateId_;
    CWnd* parentWnd_;
    std::vector<std::unique_ptr<CDialogControl>> controls_;
    int radioGroup_ = 0;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = IDCANCEL;
};
