#pragma once

#include "mfc/CDialog.h"

// Asks whether an existing log file is appended to or overwritten.
class CFileLoggingDlg : public CDialog {
public:
    DECLARE_MESSAGE_MAP()

    enum Result { kCancelled = 0, kAppend = 1, kOverwrite = 2 };

    explicit CFileLoggingDlg(CWnd* parent = nullptr);

    int m_result = kCancelled;

private:
    void OnAppend();
    void OnOverwrite();
};
