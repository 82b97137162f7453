#include "shell/BrimlowApp.h"

#include "document/BrimlowDoc.h"
#include "mfc/AfxCommandIds.h"
#include "mfc/CDocument.h"
#include "mfc/StringTable.h"
#include "win32/MessageBoxStyles.h"
#include "mfc/CFileDialog.h"
#include "resources/CommandIds.h"
#include "services/ShellOpenService.h"
#include "shell/ActiveDocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/ViewKindRows.h"
#include "views/PolarView.h"
#include "views/PrflView.h"
#include "views/TavView.h"
#include "views/TimeStatView.h"
#include "views/ViewFrame.h"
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
constexpr DWORD kCommandHelpBase = 0x10000;
// The order the templates are registered in; the first is the one of File New and of files.
constexpr WORD kRegistrationOrder[] = {VIEW_RECTANGULAR, VIEW_POLAR,  VIEW_3D,    VIEW_TOPOGRAPHIC,
                                       VIEW_BEAM_STATISTICS, VIEW_POWER, VIEW_NOTES, VIEW_TIME_STATISTICS};

// Each kind's windows are told apart by the kind their view was made for.
template <WORD Kind>
bool IsViewOfKind(const CView* view)
{
    const auto* tavView = dynamic_cast<const CTavView*>(view);
    return tavView != nullptr && tavView->GetViewKind() == Kind;
}

// The view class of a kind; kinds whose view is not built yet get the plain base view.
template <WORD Kind>
CTavView* MakeView()
{
    if constexpr (Kind == VIEW_RECTANGULAR) {
        return new CPrflView;
    } else if constexpr (Kind == VIEW_POLAR) {
        return new CPolarView;
    } else if constexpr (Kind == VIEW_TIME_STATISTICS) {
        return new CTimeStatView;
    } else {
        return new CTavView(Kind);
    }
}

template <WORD Kind>
CActiveDocTemplate* MakeTemplate(UINT resourceId)
{
    return new CActiveDocTemplate(
        resourceId, [] { return new CBrimlow32Doc; }, [] { return new CViewFrame; }, [] { return MakeView<Kind>(); });
}

struct KindFactory {
    WORD kind;
    CActiveDocTemplate* (*make)(UINT);
    ViewClassTest viewClass;
};

constexpr KindFactory kFactories[] = {
    {VIEW_RECTANGULAR, &MakeTemplate<VIEW_RECTANGULAR>, &IsViewOfKind<VIEW_RECTANGULAR>},
    {VIEW_POLAR, &MakeTemplate<VIEW_POLAR>, &IsViewOfKind<VIEW_POLAR>},
    {VIEW_3D, &MakeTemplate<VIEW_3D>, &IsViewOfKind<VIEW_3D>},
    {VIEW_TOPOGRAPHIC, &MakeTemplate<VIEW_TOPOGRAPHIC>, &IsViewOfKind<VIEW_TOPOGRAPHIC>},
    {VIEW_BEAM_STATISTICS, &MakeTemplate<VIEW_BEAM_STATISTICS>, &IsViewOfKind<VIEW_BEAM_STATISTICS>},
    {VIEW_POWER, &MakeTemplate<VIEW_POWER>, &IsViewOfKind<VIEW_POWER>},
    {VIEW_NOTES, &MakeTemplate<VIEW_NOTES>, &IsViewOfKind<VIEW_NOTES>},
    {VIEW_TIME_STATISTICS, &MakeTemplate<VIEW_TIME_STATISTICS>, &IsViewOfKind<VIEW_TIME_STATISTICS>},
};

const ViewKindRow& RowOf(WORD kind)
{
    return *std::find_if(kViewKindRows.begin(), kViewKindRows.end(), [kind](const ViewKindRow& row) { return row.kind == kind; });
}

const KindFactory& FactoryOf(WORD kind)
{
    return *std::find_if(std::begin(kFactories), std::end(kFactories), [kind](const KindFactory& f) { return f.kind == kind; });
}

// The manual beside the program: ../share/tessarine-viewer/help/index.html from its folder.
QString ManualPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/tessarine-viewer/help/index.html");
}

} // namespace

const MessageMap& CBrimlow32App::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CBrimlow32App, CWinApp>()
                                      .OnCommand(ID_FILE_NEW, &CBrimlow32App::OnFileNew)
                                      .OnCommand(ID_FILE_OPEN, &CBrimlow32App::OnFileOpen)
                                      .OnCommand(ID_HELP, &CBrimlow32App::OnHelp)
                                      .OnCommand(ID_HELP_FINDER, &CBrimlow32App::OnHelp)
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
        const KindFactory& factory = FactoryOf(kind);
        CActiveDocTemplate* docTemplate = factory.make(row.templateId);
        AddDocTemplate(docTemplate);
        if (frame == nullptr) {
            frame = new CMainFrame;
            m_pMainWnd = frame;
        }
        frame->RegisterViewKind(kind, docTemplate, factory.viewClass, row.maxOpen, row.limitMessage);
        if (kind == VIEW_RECTANGULAR) {
            frame->SetViewOptions(kDocumentRecordType, TRUE, TRUE);
        }
    }
}

BOOL CBrimlow32App::InitInstance()
{
    // Floating-point faults stay masked: results become infinities or NaN, never a signal.
    std::feclearexcept(FE_ALL_EXCEPT);
    SetRegistryKey("Quorvane");
    std::setlocale(LC_NUMERIC, "C");
    LoadStdProfileSettings(kRecentFiles);
    CMainFrame* frame = nullptr;
    RegisterTemplates(frame);
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!frame->StartUp(commandLine)) {
        return FALSE;
    }
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen) {
        OpenDocumentFile(commandLine.m_strFileName.c_str());
    } else {
        frame->PostMessage(WM_COMMAND, ID_FILE_OPEN);
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

BOOL CBrimlow32App::OnIdle(LONG count)
{
    if (CWinApp::OnIdle(count)) {
        return TRUE;
    }
    CMainFrame* frame = MainFrame();
    return frame != nullptr && frame->Widget() != nullptr && frame->Widget()->isVisible() ? frame->FirstIdle() : FALSE;
}

CDocument* CBrimlow32App::OpenDocumentFile(const char* path)
{
    CMainFrame* frame = MainFrame();
    if (frame == nullptr) {
        return nullptr;
    }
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
    const bool resourceId = data >= kFirstResourceHelpId && data <= kLastResourceHelpId;
    return !resourceId && command == HELP_CONTEXT ? HELP_CONTEXTPOPUP : command;
}

void CBrimlow32App::WinHelp(DWORD data, UINT command)
{
    if (HelpCommandFor(data, command) == HELP_CONTEXTPOPUP) {
        // The command's prompt, the part before its tooltip.
        const CString prompt = LoadString(static_cast<UINT>(data >= kCommandHelpBase ? data - kCommandHelpBase : data));
        QWhatsThis::showText(QCursor::pos(), QString::fromStdString(prompt.substr(0, prompt.find('\n'))));
        return;
    }
    ShellOpenServiceSlot().Get()->Open(QUrl::fromLocalFile(ManualPath()).toString().toStdString());
}

void CBrimlow32App::OnHelp()
{
    WinHelp(0, HELP_FINDER);
}
