/*
 * Runs the application's life, from the Qt application to the last cleanup, and keeps its
 * settings, recent files and document templates. AfxWinMain drives the order: CreateQtApplication,
 * the termination signals, InitInstance, Run, ExitInstance, then EndApplication, which must come
 * last because it takes Qt down. The settings go through one ProfileStore, opened on first use,
 * and the recent-file list is stored there under numbered entries. The free functions reach the
 * application object through a single pointer that its constructor sets and its destructor clears.
 */
#include "mfc/CWinApp.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CWnd.h"
#include "mfc/DesktopPixelRatio.h"
#include "mfc/IdleDispatcher.h"
#include "mfc/TerminationSignals.h"
#include "mfc/WholeScaleForQt.h"
#include "services/MessageBoxService.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>

// Built on the first call and shared afterwards. One handler serves the whole range of recent-file
// ids and works out the entry from the id it is given.
const MessageMap& CWinApp::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CWinApp, CCmdTarget>()
                                      .OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
                                      .OnUpdateCommandUIRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST,
                                                              &CWinApp::OnUpdateRecentFileMenu)
                                      .Build();
    return map;
}

namespace fs = std::filesystem;

namespace {

CWinApp* theApp = nullptr;

std::string ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME counts; a relative or empty one falls through to the
    // .config folder under HOME.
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
    // strtoll sets errno only on failure, so it is cleared first. Text left after the digits fails
    // too: "12" gives 12, "12x" is refused.
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

constexpr char kRecentFileSection[] = "Recent File List";

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The switch an argument stands for ("/p" or "-p" give "p"), or empty for a file name.
std::string SwitchOf(const std::string& argument)
{
    static const char* const kSwitches[] = {"automation", "embedding", "p", "pt", "dde", "regserver", "unregserver",
                                            "unregister"};
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) {
        return {};
    }
    // "-PT" becomes "pt" and matches; "/home/a.txt" becomes "home/a.txt", matches no switch and so
    // stays a file name.
    const std::string word = Lowered(argument.substr(1));
    for (const char* known : kSwitches) {
        if (word == known) {
            return word;
        }
    }
    return {};
}

} // namespace

// The first argument that is no switch becomes the file name, and later ones are ignored. It turns
// the command into FileOpen only while no switch has chosen another: "/p a.txt" stays FilePrint,
// and "a.txt /p" goes from FileOpen to FilePrint.
void CCommandLineInfo::Parse(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        const std::string word = SwitchOf(argument);
        if (word == "automation") {
            m_bRunAutomated = TRUE;
        } else if (word == "embedding") {
            m_bRunEmbedded = TRUE;
        } else if (word == "p") {
            m_nShellCommand = FilePrint;
        } else if (word == "pt") {
            m_nShellCommand = FilePrintTo;
        } else if (word == "dde") {
            m_nShellCommand = FileDDE;
        } else if (word == "regserver") {
            m_nShellCommand = AppRegister;
        } else if (word == "unregserver" || word == "unregister") {
            m_nShellCommand = AppUnregister;
        } else if (m_strFileName.empty()) {
            m_strFileName = argument;
            if (m_nShellCommand == FileNew) {
                m_nShellCommand = FileOpen;
            }
        }
    }
    // Tested after the loop so that these two switches win over a file name or another command
    // wherever they stand.
    if (m_bRunAutomated || m_bRunEmbedded) {
        m_nShellCommand = FileNothing;
    }
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName != nullptr ? appName : "")
{
    theApp = this;
}

// After EndApplication the three resets find nothing left to do. Otherwise the idle dispatcher and
// the signal watcher go before the Qt application.
CWinApp::~CWinApp()
{
    idle_.reset();
    signals_.reset();
    qt_.reset();
    if (theApp == this) {
        theApp = nullptr;
    }
}

// QApplication keeps references to argc and argv, so both must outlive it.
void CWinApp::CreateQtApplication(int& argc, char** argv)
{
    // The program scales as one with the desktop, by the desktop's ratio made whole.
    {
        const WholeScaleForQt scale(DesktopPixelRatio::OfThisDesktop());
        qt_ = std::make_unique<QApplication>(argc, argv);
    }
    // On Unix the QApplication constructor takes the locale from the environment, so the numeric
    // part is put back to "C" after it; earlier, the call would be undone.
    std::setlocale(LC_NUMERIC, "C");
    // Copied after Qt has removed the options it knows from argv. The program name is skipped, and
    // min keeps the range valid when argc is 0.
    arguments_.assign(argv + std::min(argc, 1), argv + argc);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    if (QCoreApplication::instance() == nullptr) {
        return ExitInstance();
    }
    idle_ = std::make_unique<IdleDispatcher>(*this);
    QApplication::setQuitOnLastWindowClosed(true);
    // Until this is set, EndSessionWhenFree keeps putting itself off, so a termination signal
    // during the start waits for the main loop.
    running_ = true;
    QCoreApplication::exec();
    idle_.reset();
    return ExitInstance();
}

void CWinApp::EndSessionOnTerminationSignals()
{
    signals_ = std::make_unique<TerminationSignals>([this] { EndSessionWhenFree(); });
}

// Each pass closes at most one popup or modal window and then tries again from the event loop.
// With a menu open over a dialog, the first pass closes the menu, a later one rejects the dialog,
// and the session ends once only the main loop is left.
void CWinApp::EndSessionWhenFree()
{
    // A modal loop or a popup is left first, cancelled, so that no window goes from under it.
    if (!running_ || QThread::currentThread()->loopLevel() > 1) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
        // With the Qt application as context, a pending retry is dropped when that application is
        // destroyed.
        QTimer::singleShot(0, qt_.get(), [this] { EndSessionWhenFree(); });
        return;
    }
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
        frame->OnEndSession(TRUE);
    }
}

int CWinApp::ExitInstance()
{
    WriteRecentFiles();
    return 0;
}

BOOL CWinApp::OnIdle(LONG /*count*/)
{
    return FALSE;
}

// The order matters: windows go before the templates and libraries they may use, and Qt goes last
// because widgets cannot outlive it.
void CWinApp::EndApplication()
{
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->DestroyWindow();
        m_pMainWnd = nullptr;
    }
    if (QCoreApplication::instance() != nullptr) {
        // The main loop is over, so widgets handed to deleteLater by ReleaseWidget are deleted
        // here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    templates_.clear();
    ExitLibraries();
    idle_.reset();
    signals_.reset();
    qt_.reset();
}

void CWinApp::ExitLibraries() {}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.Parse(arguments_);
}

// Missing entries leave no gap: with only File1 and File3 stored, the list holds two paths. A
// maximum of 0 leaves it empty and makes AddToRecentFileList do nothing.
void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    maxRecentFiles_ = maxRecentFiles;
    recentFiles_.clear();
    for (UINT i = 1; i <= maxRecentFiles_; ++i) {
        const CString path = GetProfileString(kRecentFileSection, ("File" + std::to_string(i)).c_str());
        if (!path.empty()) {
            recentFiles_.push_back(path);
        }
    }
    RecentFilesChanged();
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (maxRecentFiles_ == 0 || path == nullptr || *path == '\0') {
        return;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // Normalizing makes two spellings of a path one entry: "/a/b/../c.txt" becomes "/a/c.txt".
    // Symbolic links are not resolved.
    const CString entry = error ? CString(path) : absolute.lexically_normal().string();
    // Removing an equal entry first moves a known path to the front instead of listing it twice.
    // With a maximum of 4, a fifth path pushes out the oldest.
    recentFiles_.erase(std::remove(recentFiles_.begin(), recentFiles_.end(), entry), recentFiles_.end());
    recentFiles_.insert(recentFiles_.begin(), entry);
    if (recentFiles_.size() > maxRecentFiles_) {
        recentFiles_.resize(maxRecentFiles_);
    }
    WriteRecentFiles();
    RecentFilesChanged();
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    return templates_.empty() ? nullptr : templates_.front()->OpenDocumentFile(path, TRUE);
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    const std::size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= recentFiles_.size()) {
        return;
    }
    // Opening changes the list; the path is kept apart.
    const CString path = recentFiles_[index];
    if (OpenDocumentFile(path.c_str()) == nullptr) {
        // Removed by value, not by index, since the attempt to open may have reordered the list.
        recentFiles_.erase(std::remove(recentFiles_.begin(), recentFiles_.end(), path), recentFiles_.end());
        WriteRecentFiles();
        RecentFilesChanged();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    cmdUI->Enable(cmdUI->m_nID - ID_FILE_MRU_FILE1 < recentFiles_.size() ? TRUE : FALSE);
}

void CWinApp::RecentFilesChanged()
{
    // The cast also gives null when there is no main window yet, so the list can be loaded before
    // the window is made.
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd)) {
        frame->OnUpdateRecentFileMenus();
    }
}

void CWinApp::WriteRecentFiles()
{
    for (UINT i = 1; i <= maxRecentFiles_; ++i) {
        // Positions past the end of the list get null, which removes their entry. With two files
        // and a maximum of 4, File1 and File2 are written, File3 and File4 removed.
        const char* path = i <= recentFiles_.size() ? recentFiles_[i - 1].c_str() : nullptr;
        WriteProfileString(kRecentFileSection, ("File" + std::to_string(i)).c_str(), path);
    }
}

void CWinApp::SetRegistryKey(const char* company)
{
    company_ = company != nullptr ? company : "";
    // Drops a store already opened under the former path; the next access opens the new one.
    profile_.reset();
}

// The path is fixed at the first access, so the company and the application name must be set
// before any setting is read or written.
ProfileStore& CWinApp::Profile()
{
    if (!profile_) {
        std::string path = ConfigFolder() + "/";
        if (!company_.empty()) {
            path += company_ + "/";
        }
        profile_ = std::make_unique<ProfileStore>(path + m_pszAppName + ".ini", [this](const std::string& message) {
            ShowMessageBox(message, m_pszAppName, MB_OK | MB_ICONEXCLAMATION);
        });
    }
    return *profile_;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    std::string text;
    long long value = 0;
    // A missing entry and one that is not a whole number both give the default. A stored -1
    // returns as 4294967295, which becomes -1 again when cast to int.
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

void CWinApp::BeginProfileChangeSet()
{
    Profile().BeginChangeSet();
}

BOOL CWinApp::EndProfileChangeSet()
{
    return Profile().EndChangeSet() ? TRUE : FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    // The list deletes the template, so it must come from new and be added only once.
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

namespace {

int RunApplication(CWinApp& app)
{
    if (!app.InitInstance()) {
        if (app.m_pMainWnd != nullptr) {
            app.m_pMainWnd->DestroyWindow();
        }
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}

} // namespace

// The CWinApp object has to exist already, usually as a global, or the program ends with 1. The
// status is held back so that EndApplication runs before it is returned, whether or not
// InitInstance agreed to start.
int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    app->CreateQtApplication(argc, argv);
    app->EndSessionOnTerminationSignals();
    const int status = RunApplication(*app);
    app->EndApplication();
    return status;
}

CWnd* AfxGetMainWnd()
{
    return theApp != nullptr ? theApp->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    return theApp != nullptr ? theApp->m_pszAppName.c_str() : "";
}
