#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "mfc/ProfileStore.h"
#include "win32/WinTypes.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CWnd;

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

    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    // The stored text (also when empty); the default only when the entry is missing.
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    // A null value removes the entry.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

    // Takes the template over; templates keep the order they were added in.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return templates_; }
    // Closes every open document through its frames.
    void CloseAllDocuments(BOOL endSession);

    CString m_pszAppName;
    CWnd* m_pMainWnd = nullptr;

private:
    ProfileStore& Profile();

    CString company_;
    std::unique_ptr<ProfileStore> profile_;
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

CWinApp* AfxGetApp();
// The main window of the application, or null when there is no application object.
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();
