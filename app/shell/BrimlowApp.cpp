/*
 * Starts the application and routes its opening, idle and help requests. InitInstance prepares the
 * settings and libraries, then Start registers the templates, which also creates the main frame,
 * and opens the command line's file or asks for one. Files from the command line and from File
 * Open both pass through OpenDocumentFile to the frame's workspace reader, with OnFileNew as the
 * fallback. Most handlers reach the frame through MainFrame and allow for its absence.
 */
#include "shell/BrimlowApp.h"

#include "chart3d/PoBase.h"
#include "document/BrimlowDoc.h"
#include "mfc/AfxCommandIds.h"
#include "mfc/CDocument.h"
#include "mfc/CFileDialog.h"
#include "mfc/StringTable.h"
#include "resources/CommandIds.h"
#include "services/MessageBoxService.h"
#include "services/ShellOpenService.h"
#include "shell/AboutDlg.h"
#include "shell/ActiveDocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/ViewKindRows.h"
#include "shell/ViewTemplates.h"
#include "win32/MessageBoxStyles.h"
#include "win32/WindowTypes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>
#include <cfenv>
#include <clocale>

namespace {

constexpr UINT kDocumentRecordType = 11;
constexpr int kStageStopCommand = 500;
constexpr int kRecentFiles = 6;
constexpr DWORD kFirstResourceHelpId = 0x20000;
constexpr DWORD kLastResourceHelpId = 0x30000;
// The order the templates are registered in; the first is the one of File New and of files.
constexpr WORD kRegistrationOrder[] = {VIEW_RECTANGULAR, VIEW_POLAR,  VIEW_3D,    VIEW_TOPOGRAPHIC,
                                       VIEW_BEAM_STATISTICS, VIEW_POWER, VIEW_NOTES, VIEW_TIME_STATISTICS};

// The kind must have a row in kViewKindRows, since the search result is dereferenced directly.
const ViewKindRow& RowOf(WORD kind)
{
    return *std::find_if(kViewKindRows.begin(), kViewKindRows.end(), [kind](const ViewKindRow& row) { return row.kind == kind; });
}

// The manual beside the program: ../share/tessarine-viewer/help/index.html from its folder.
QString ManualPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/tessarine-viewer/help/index.html");
}

// The string that explains a command's or a dialog control's help context.
UINT PromptIdOf(DWORD context)
{
    // The higher base is tested first, because a control's context also exceeds the command base.
    // HID_BASE_COMMAND + 57601 gives 57601, whose prompt is "Open a measurement"; a context below
    // both bases is taken as the string id itself.
    const DWORD base = context >= HID_BASE_CONTROL ? HID_BASE_CONTROL : context >= HID_BASE_COMMAND ? HID_BASE_COMMAND : 0;
    return static_cast<UINT>(context - base);
}

} // namespace

const MessageMap& CBrimlow32App::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CBrimlow32App, CWinApp>()
                                      .OnCommand(ID_FILE_NEW, &CBrimlow32App::OnFileNew)
                                      .OnCommand(ID_FILE_OPEN, &CBrimlow32App::OnFileOpen)
                                      .OnCommand(ID_HELP, &CBrimlow32App::OnHelp)
                                      .OnCommand(ID_HELP_FINDER, &CBrimlow32App::OnHelp)
                                      .OnCommand(ID_APP_ABOUT, &CBrimlow32App::OnAppAbout)
                                      .Build();
    return map;
}

CBrimlow32App::CBrimlow32App() : CWinApp("Tessarine Viewer") {}

CMainFrame* CBrimlow32App::MainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

void CBrimlow32App::RegisterTemplates(CMainFrame*& frame)
{
    for (const WORD kind : kRegistrationOrder) {
        const ViewKindRow& row = RowOf(kind);
        CActiveDocTemplate* docTemplate = MakeViewTemplate(kind, row.templateId);
        AddDocTemplate(docTemplate);
        // Created on the first pass only, after the first template has been added. The reference
        // hands the new frame back to Start, and each kind is then registered with it.
        if (frame == nullptr) {
            frame = new CMainFrame;
            m_pMainWnd = frame;
        }
        frame->RegisterViewKind(kind, docTemplate, ViewClassOf(kind), row.maxOpen, row.limitMessage);
        if (kind == VIEW_RECTANGULAR) {
            frame->SetViewOptions(kDocumentRecordType, TRUE, TRUE);
        }
        // This differs from the template OnFileNew uses, which is the first one registered, the
        // rectangular view's.
        if (kind == VIEW_TOPOGRAPHIC) {
            m_pDocTemplate = docTemplate;
        }
    }
}

BOOL CBrimlow32App::InitInstance()
{
    // Floating-point faults stay masked: results become infinities or NaN, never a signal.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Comes before LoadStdProfileSettings, so that the recent files are read from under this key.
    SetRegistryKey("Quorvane");
    // Qt adopts the user's locale on Unix. With a decimal comma, the C functions would print 1.5
    // as "1,5" and stop reading "1.5" after the 1.
    std::setlocale(LC_NUMERIC, "C");
    IvfInitInstance();
    PoBase::init();
    LoadStdProfileSettings(kRecentFiles);
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    return Start(commandLine);
}

BOOL CBrimlow32App::Start(const CCommandLineInfo& commandLine)
{
    CMainFrame* frame = nullptr;
    RegisterTemplates(frame);
    if (!frame->StartUp(commandLine)) {
        return FALSE;
    }
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen) {
        OpenDocumentFile(commandLine.m_strFileName.c_str());
    } else {
        // Posted rather than called, so the File Open dialog appears once the message loop runs
        // and the window below is already shown.
        frame->PostMessage(WM_COMMAND, ID_FILE_OPEN);
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

BOOL CBrimlow32App::OnIdle(LONG count)
{
    IvfOnIdle(count);
    if (MainWindowShown()) {
        IvfOnIdle(count);
    }
    // The frame's FirstIdle gets its turn only when the framework has no idle work left. Returning
    // TRUE asks for another idle call.
    if (CWinApp::OnIdle(count)) {
        return TRUE;
    }
    return MainWindowShown() ? MainFrame()->FirstIdle() : FALSE;
}

bool CBrimlow32App::MainWindowShown() const
{
    // The widget is tested too, since the frame object exists before its window does.
    const CMainFrame* frame = MainFrame();
    return frame != nullptr && frame->Widget() != nullptr && frame->Widget()->isVisible();
}

int CBrimlow32App::ExitInstance()
{
    IvfExitInstance();
    return CWinApp::ExitInstance();
}

void CBrimlow32App::ExitLibraries()
{
    IvfStopToolkit();
}

CDocument* CBrimlow32App::OpenDocumentFile(const char* path)
{
    CMainFrame* frame = MainFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    // A null result means the file could not be read; OnFileNew then closes the active document
    // and makes an empty one.
    if (frame->OpenWorkspace(path) == nullptr) {
        OnFileNew();
    }
    return frame->GetActiveDocument();
}

void CBrimlow32App::OnFileNew()
{
    if (CMainFrame* frame = MainFrame()) {
        if (CDocument* active = frame->GetActiveDocument()) {
            active->OnCloseDocument();
        }
    }
    m_stageLink.SendCommand(kStageStopCommand);
    if (!GetDocTemplates().empty()) {
        // TRUE matters here: for a hidden request without a path, CActiveDocTemplate would return
        // an active document instead of making a new one.
        GetDocTemplates().front()->OpenDocumentFile(nullptr, TRUE);
    }
}

void CBrimlow32App::OnFileOpen()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                       "Data Files (*.KVD)|*.KVD|Configuration Files (*.CFG)|*.CFG||");
    dialog.SetTitle("Open");
    if (dialog.DoModal() == IDOK) {
        OpenDocumentFile(dialog.GetPathName().c_str());
    }
}

UINT CBrimlow32App::HelpCommandFor(DWORD data, UINT command)
{
    // Both ends belong to the range. HELP_CONTEXT with 0x20080 stays as it is, with 0x1E101 it
    // becomes HELP_CONTEXTPOPUP, and other commands such as HELP_FINDER pass through.
    const bool resourceId = data >= kFirstResourceHelpId && data <= kLastResourceHelpId;
    return !resourceId && command == HELP_CONTEXT ? HELP_CONTEXTPOPUP : command;
}

void CBrimlow32App::WinHelp(DWORD data, UINT command)
{
    if (HelpCommandFor(data, command) == HELP_CONTEXTPOPUP) {
        // The prompt of the command or control, the part before a command's tooltip.
        const CString prompt = LoadString(PromptIdOf(data));
        // A text without a newline is shown whole, because find then gives npos and substr takes
        // everything.
        QWhatsThis::showText(QCursor::pos(), QString::fromStdString(prompt.substr(0, prompt.find('\n'))));
        return;
    }
    const QString manual = ManualPath();
    if (!ShellOpenServiceSlot().Get()->Open(QUrl::fromLocalFile(manual).toString().toStdString())) {
        ShowMessageBox("The manual could not be opened in a web browser.\nIt is at " +
                           QDir::cleanPath(manual).toStdString(),
                       AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    }
}

void CBrimlow32App::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CBrimlow32App::OnHelp()
{
    // HELP_FINDER is never turned into a pop-up, so this always leads to the manual.
    WinHelp(0, HELP_FINDER);
}
