#pragma once

#include "mfc/CDialog.h"
#include "shell/HyperLink.h"

// The About box: the program, its edition and version, the maker and a link to its web page.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CHyperLink m_link;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
