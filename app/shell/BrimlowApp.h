#pragma once

#include "document/CSerialLink.h"
#include "ivf/CIvfApp.h"
#include "mfc/CWinApp.h"
#include "win32/HelpCommands.h"

class CCommandLineInfo;
class CDocument;
class CMainFrame;

// The application: start-up, the document templates of the eight view kinds, every road that
// opens a file, the idle actions and help.
class CBrimlow32App final : public CWinApp, public CIvfApp {
public:
    DECLARE_MESSAGE_MAP()

    CBrimlow32App();

    BOOL InitInstance() override;
    // The templates, the main window and the file or File Open the command line asks for.
    BOOL Start(const CCommandLineInfo& commandLine);
    BOOL OnIdle(LONG count) override;
    int ExitInstance() override;
    // Through the main frame's workspace reader; a file that cannot be read leaves a new, empty
    // document. The active document afterwards.
    CDocument* OpenDocumentFile(const char* path) override;
    // Help ids of resources pass unchanged; any other context request becomes a pop-up.
    static UINT HelpCommandFor(DWORD data, UINT command);
    void WinHelp(DWORD data, UINT command);

    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();

    CSerialLink m_stageLink;

protected:
    void ExitLibraries() override;

private:
    void RegisterTemplates(CMainFrame*& frame);
    void OnHelp();
    CMainFrame* MainFrame() const;
    bool MainWindowShown() const;
};
