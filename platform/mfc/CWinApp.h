#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "settings/ProfileStore.h"
#include "win32/WinTypes.h"

#include <memory>
#include <vector>

class CCmdUI;
class CDocTemplate;
class CDocument;
class CWnd;
class IdleDispatcher;
class QApplication;

// What the command line asks for. Switches are recognised only as whole words ("-Automation" or
// "/Automation", case ignored), so that any other argument, a path starting with "/" included,
// names a file.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

    ShellCommand m_nShellCommand = FileNew;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bRunEmbedded = FALSE;
    CString m_strFileName;

    void Parse(const std::vector<std::string>& arguments);
};

// The application object: one per process, reached through AfxGetApp. It carries the application
// name, the main window and the user profile (Company/App.ini under the XDG config folder).
class CWinApp : public CCmdTarget {
public:
    DECLARE_MESSAGE_MAP()

    explicit CWinApp(const char* appName);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    void SetRegistryKey(const char* company);

    // Makes the Qt application of the process (numbers formatted in the "C" locale, one device
    // pixel per logical pixel) and keeps the arguments for ParseCommandLine.
    void CreateQtApplication(int& argc, char** argv);
    virtual BOOL InitInstance();
    // The message loop until the main window has gone; returns ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance();
    // Called with 0, 1, 2, ... whenever the loop is about to wait at its top level (never inside a
    // modal loop), until it answers FALSE; any new event starts the count again.
    virtual BOOL OnIdle(LONG count);
    // Ends, before main returns, what CreateQtApplication and the start began: the main window and
    // the widgets Qt has yet to delete, the document templates, the libraries the windows used
    // (ExitLibraries), and last the Qt application.
    void EndApplication();

    void ParseCommandLine(CCommandLineInfo& info) const;

    // The recent-file list, most recent first, kept in the profile as it changes. The main
    // window's menus show it in place of their ID_FILE_MRU_FILE1 item.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    virtual void AddToRecentFileList(const char* path);
    const std::vector<CString>& GetRecentFiles() const { return recentFiles_; }

    // Every road that opens a file: by default the first template's.
    virtual CDocument* OpenDocumentFile(const char* path);

    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    // The stored text (also when empty); the default only when the entry is missing.
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    // A null value removes the entry.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // Writes between the two reach the file once, when the outermost change set ends; the end
    // answers whether the file is as asked. A profile that cannot be read or saved is told to the
    // user once, in a message box.
    void BeginProfileChangeSet();
    BOOL EndProfileChangeSet();

    // Takes the template over; templates keep the order they were added in.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return templates_; }
    // Closes every open document through its frames.
    void CloseAllDocuments(BOOL endSession);

    CString m_pszAppName;
    CWnd* m_pMainWnd = nullptr;

protected:
    // Stops the libraries started for the application's windows; they are all gone by then.
    virtual void ExitLibraries();
    // Opens the entry of the recent-file list; an entry that opens nothing leaves the list.
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

private:
    ProfileStore& Profile();
    void WriteRecentFiles();
    void RecentFilesChanged();

    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<IdleDispatcher> idle_;
    std::vector<std::string> arguments_;
    UINT maxRecentFiles_ = 0;
    std::vector<CString> recentFiles_;

    CString company_;
    std::unique_ptr<ProfileStore> profile_;
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

CWinApp* AfxGetApp();
// The framework's main: the Qt application, InitInstance, the loop, ExitInstance, then
// EndApplication. A start that InitInstance refuses ends with exit code 1 after ExitInstance.
int AfxWinMain(int argc, char** argv);
// The main window of the application, or null when there is no application object.
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();
