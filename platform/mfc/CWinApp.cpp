#include "mfc/CWinApp.h"

#include "mfc/CDocTemplate.h"

#include <cerrno>
#include <cstdlib>

const MessageMap& CWinApp::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CWinApp, CCmdTarget>().Build();
    return map;
}

namespace {

CWinApp* theApp = nullptr;

std::string ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

bool ParseInt(const std::string& text, long long& value)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName != nullptr ? appName : "")
{
    theApp = this;
}

CWinApp::~CWinApp()
{
    if (theApp == this) {
        theApp = nullptr;
    }
}

void CWinApp::SetRegistryKey(const char* company)
{
    company_ = company != nullptr ? company : "";
    profile_.reset();
}

ProfileStore& CWinApp::Profile()
{
    if (!profile_) {
        std::string path = ConfigFolder() + "/";
        if (!company_.empty()) {
            path += company_ + "/";
        }
        profile_ = std::make_unique<ProfileStore>(path + m_pszAppName + ".ini");
    }
    return *profile_;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    std::string text;
    long long value = 0;
    if (!Profile().Get(section, entry, text) || !ParseInt(text, value)) {
        return static_cast<UINT>(defaultValue);
    }
    return static_cast<UINT>(value);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return Profile().Set(section, entry, std::to_string(value)) ? TRUE : FALSE;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    std::string text;
    if (Profile().Get(section, entry, text)) {
        return text;
    }
    return defaultValue != nullptr ? defaultValue : "";
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    const bool done = value != nullptr ? Profile().Set(section, entry, value) : Profile().Remove(section, entry);
    return done ? TRUE : FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    templates_.emplace_back(docTemplate);
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (const auto& docTemplate : templates_) {
        docTemplate->CloseAllDocuments(endSession);
    }
}

CWinApp* AfxGetApp()
{
    return theApp;
}

CWnd* AfxGetMainWnd()
{
    return theApp != nullptr ? theApp->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    return theApp != nullptr ? theApp->m_pszAppName.c_str() : "";
}
