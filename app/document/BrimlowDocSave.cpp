#include "document/BrimlowDoc.h"

#include "dib/DibApi.h"
#include "document/MainFrameServices.h"
#include "document/SuspendedDocument.h"
#include "mfc/CFileDialog.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "resources/StringIds.h"
#include "services/MessageBoxService.h"
#include "win32/MessageBoxStyles.h"

#include <QWidget>
#include <filesystem>
#include <system_error>

namespace {

// The kinds Save As writes, in the order of its filter (index 1 first).
enum SaveKind { kSaveData = 1, kSaveConfiguration, kSaveRaw3D, kSaveAscii, kSaveBitmap };

constexpr const char* kSaveExtensions[] = {"kvd", "cfg", "prw", "asc", "bmp"};

constexpr char kSaveFilter[] = "Data Files (*.KVD)|*.KVD|Configuration Files (*.CFG)|*.CFG|"
                               "3D Data Files (*.PRW)|*.PRW|ASCII Files (*.ASC)|*.ASC|"
                               "Bitmap Files (*.BMP)|*.BMP||";

// The framework's standard title of a Save dialog.
constexpr char kSaveTitle[] = "Save As";

constexpr char kDisplayModeRefusal[] =
    "Data Files (*.KVD) cannot be saved while software is in\nReplay Mode or Computed Cross Sections Replay "
    "Mode!\n\nExit from the current mode and then save the Data File.";

// The dialog asked about replacing the name typed; a new extension can name another file, which
// is replaced only when the user says so.
bool MayWrite(const CString& chosen, const CString& path)
{
    std::error_code error;
    if (path == chosen || !std::filesystem::exists(path, error)) {
        return true;
    }
    return ShowMessageBox(path + " already exists.\nDo you want to replace it?", kSaveTitle,
                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

} // namespace

void CBrimlow32Doc::OnFileSave()
{
    const CString& title = GetTitle();
    if (title.empty() || title == "Untitled") {
        OnFileSaveAs();
        return;
    }
    if (RefuseDataFileInDisplayMode()) {
        return;
    }
    const SuspendedDocument suspended(*this);
    if (MainFrameServices* frame = GetMainFrameServices()) {
        frame->SaveWorkspace(title.c_str());
    }
}

void CBrimlow32Doc::OnFileSaveAs()
{
    const SuspendedDocument suspended(*this);
    CFileDialog dialog(FALSE, nullptr, FilePath().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       kSaveFilter);
    dialog.SetTitle(kSaveTitle);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    SaveAsKind(dialog.GetFilterIndex(), dialog.GetPathName());
}

BOOL CBrimlow32Doc::RefuseDataFileInDisplayMode()
{
    if (!m_replayMode && !m_crossSectionMode) {
        return FALSE;
    }
    ShowMessageBox(kDisplayModeRefusal, AfxGetAppName(), MB_OK);
    return TRUE;
}

void CBrimlow32Doc::SaveAsKind(int kind, const CString& chosenPath)
{
    if (kind < kSaveData || kind > kSaveBitmap) {
        return;
    }
    CString path = chosenPath;
    ChangeExtension(path, kSaveExtensions[kind - 1]);
    if ((kind == kSaveData && RefuseDataFileInDisplayMode()) || !MayWrite(chosenPath, path)) {
        return;
    }
    MainFrameServices* frame = GetMainFrameServices();
    switch (kind) {
    case kSaveData:
    case kSaveConfiguration:
        // A file that could not be written gets neither the title nor a recent-file entry.
        if (frame != nullptr && frame->SaveWorkspace(path.c_str())) {
            SetTitle(path.c_str());
            SetFilePath(path.c_str());
            frame->AddToRecentFileList(path.c_str());
        }
        break;
    case kSaveRaw3D:
        if (!Save3DRaw(path.c_str())) {
            ShowFrameMessage(IDS_COULD_NOT_SAVE_FILE, IDS_PROCESS_ERROR, MB_ICONEXCLAMATION);
        }
        break;
    case kSaveAscii:
        if (frame != nullptr) {
            frame->ExportAllAscii(path.c_str());
        }
        break;
    default:
        SaveBitmap(path.c_str());
        break;
    }
}

void CBrimlow32Doc::SaveBitmap(const char* path)
{
    CWnd* main = GetMainWnd();
    QWidget* window = main != nullptr ? main->Widget() : nullptr;
    // The window stays enabled, as Print captures it: a disabled window would be drawn greyed.
    // No input reaches it meanwhile, since the loop does not run during the capture.
    if (window != nullptr) {
        window->raise();
        main->UpdateWindow();
    }
    std::unique_ptr<Dib> dib = CopyWindowToDIB(window, PW_CLIENT);
    const int code = dib ? SaveDIB(dib.get(), path) : DIB_ERROR_WINDOW_CAPTURE;
    if (code != DIB_ERROR_NONE) {
        DIBError(code);
    }
    DestroyDIB(std::move(dib));
}
