/*
 * Finds, creates, deletes and moves away the automatic backup file. BackupFolder derives the place
 * from the environment on each call, and the other functions build on it, so they agree as long as
 * the environment does. File system errors go into error codes instead of exceptions; only
 * SaveBackupAs tells the user about a failure.
 */
#include "shell/BackupFile.h"

#include "document/MainFrameServices.h"
#include "mfc/CFileDialog.h"
#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"
#include "resources/StringIds.h"
#include "shell/FramePreferences.h"
#include "win32/MessageBoxStyles.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr UINT IDS_KEY_BACKUP_FILE = 11131;
constexpr UINT IDS_OLDER_BACKUP_FILE = 10184;
constexpr UINT IDS_DEFAULT_WORKSPACE_EXTENSION = 11004;
constexpr char kDataExtension[] = "kvd";

// Moves a file; over an existing target only when replace is set. Works across file systems.
bool MoveFile(const fs::path& from, const fs::path& to, bool replace)
{
    std::error_code error;
    if (!replace && fs::exists(to, error)) {
        return false;
    }
    fs::rename(from, to, error);
    // A rename cannot cross file systems, so there the file is copied and the source removed
    // afterwards. Once the copy is complete the move counts as done, even if the source could not
    // be removed.
    if (error == std::errc::cross_device_link) {
        error.clear();
        const auto options = replace ? fs::copy_options::overwrite_existing : fs::copy_options::none;
        if (fs::copy_file(from, to, options, error)) {
            fs::remove(from, error);
            return true;
        }
    }
    return !error;
}

} // namespace

CString BackupFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    // Only an absolute path is accepted; an empty or relative value falls back to the home folder,
    // and without HOME to /tmp.
    if (state != nullptr && *state == '/') {
        base = state;
    } else {
        base = fs::path(home != nullptr ? home : "/tmp") / ".local" / "state";
    }
    return (base / "Quorvane" / AfxGetAppName()).string();
}

CString BackupFilePath()
{
    return BackupFolder() + "/" + LoadString(IDS_BACKUP_FILE_NAME);
}

bool BackupFileExists()
{
    std::error_code error;
    return fs::is_regular_file(BackupFilePath(), error);
}

bool MakeBackupFolder()
{
    std::error_code error;
    const fs::path folder = BackupFolder();
    if (fs::is_directory(folder, error)) {
        return true;
    }
    // Returns false also when nothing had to be created, which is why an existing folder is
    // handled above.
    if (!fs::create_directories(folder, error)) {
        return false;
    }
    // Applies to a newly made folder only; an existing one keeps its permissions.
    fs::permissions(folder, fs::perms::owner_all, error);
    return true;
}

void DeleteBackupFile()
{
    std::error_code error;
    fs::remove(BackupFilePath(), error);
}

void DeleteOlderBackupFile(CWinApp& app)
{
    const CString stored = app.GetProfileString(PreferencesSection().c_str(), LoadString(IDS_KEY_BACKUP_FILE).c_str(),
                                                LoadString(IDS_OLDER_BACKUP_FILE).c_str());
    // Folders in the stored value are dropped, so "/data/old.bak" can only delete "old.bak" inside
    // the backup folder. The current backup's name is refused below.
    const fs::path name = fs::path(stored).filename();
    if (name.empty() || name == "." || name == ".." || name == LoadString(IDS_BACKUP_FILE_NAME)) {
        return;
    }
    std::error_code error;
    fs::remove(fs::path(BackupFolder()) / name, error);
}

CString WithDataExtension(const CString& path, const char* ext)
{
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, the start of the name. A
    // dot counts only after the name's first character: "/a.b/run" becomes "/a.b/run.kvd",
    // "/a/run.bak" becomes "/a/run.kvd", and "/a/.run" becomes "/a/.run.kvd".
    const std::size_t nameStart = path.find_last_of('/') + 1;
    const std::size_t dot = path.find_last_of('.');
    const CString stem = dot != CString::npos && dot > nameStart ? path.substr(0, dot) : path;
    return stem + "." + ext;
}

bool SaveBackupAs(const CString& backupPath)
{
    const CString extension = LoadString(IDS_DEFAULT_WORKSPACE_EXTENSION).substr(0, 3);
    const CString filter = "Data Files (*." + extension + ")|*." + extension + "||";
    CFileDialog dialog(FALSE, nullptr, LoadString(IDS_BACKUP_FILE_NAME).c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter.c_str());
    dialog.SetTitle("Save Backup Data Dialog");
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    const CString chosen = dialog.GetPathName();
    // Choosing "/a/run.bak" gives "/a/run.kvd"; if that exists, the move is refused and reported,
    // while a chosen "/a/run.kvd" is replaced.
    const CString target = WithDataExtension(chosen, kDataExtension);
    // The dialog asked before overwriting the name it shows, not the name with a new extension.
    if (!MoveFile(backupPath, target, target == chosen)) {
        ShowFrameMessage(IDS_COULD_NOT_SAVE_FILE, IDS_FILE_ERROR, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
