/*
 * Moves the frame's preferences between a FramePreferences value and the application profile. The
 * section and key names come from the string table, and the same IDs serve reading and writing.
 * Load takes the values already in the object as fallbacks, and Save writes them back as integers.
 * The backup interval has its own static pair, which Load and Save share with callers that need
 * that setting alone.
 */
#include "shell/FramePreferences.h"

#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"

#include <algorithm>
#include <unistd.h>

namespace {

constexpr UINT IDS_PREFERENCES_SECTION = 11124;
constexpr UINT IDS_KEY_DEFAULT_WORKSPACE = 11129;
constexpr UINT IDS_KEY_BACKUP_INTERVAL = 11132;
constexpr UINT IDS_KEY_LOAD = 11134;
constexpr UINT IDS_KEY_AUTOFIND = 11135;
constexpr UINT IDS_KEY_GLOBAL_COLLECT = 11136;
constexpr UINT IDS_KEY_SAVE = 11137;
constexpr UINT IDS_KEY_PROMPT = 11138;
constexpr UINT IDS_KEY_LOGO = 11140;
constexpr UINT IDS_DEFAULT_WORKSPACE_EXTENSION = 11004;

CString CurrentFolder()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? CString(buffer) : CString(".");
}

CString DefaultWorkspaceName()
{
    CString extension;
    return "SAMPLE." + (LoadString(IDS_DEFAULT_WORKSPACE_EXTENSION, extension) ? extension : CString("TZW"));
}

BOOL ReadFlag(CWinApp& app, UINT key, BOOL value)
{
    // Any nonzero stored number reads as TRUE.
    return app.GetProfileInt(PreferencesSection().c_str(), LoadString(key).c_str(), value) != 0 ? TRUE : FALSE;
}

void WriteInt(CWinApp& app, UINT key, int value)
{
    app.WriteProfileInt(PreferencesSection().c_str(), LoadString(key).c_str(), value);
}

} // namespace

CString PreferencesSection()
{
    return LoadString(IDS_PREFERENCES_SECTION);
}

void FramePreferences::Load(CWinApp& app, CString* lastWorkspace)
{
    const CString section = PreferencesSection();
    backupInterval = LoadBackupInterval(app);
    // Each flag is its own fallback, so a missing key leaves the member as it was before the call.
    loadPreviousSetup = ReadFlag(app, IDS_KEY_LOAD, loadPreviousSetup);
    autoFindAtStart = ReadFlag(app, IDS_KEY_AUTOFIND, autoFindAtStart);
    globalCollect = ReadFlag(app, IDS_KEY_GLOBAL_COLLECT, globalCollect);
    backgroundLogo = ReadFlag(app, IDS_KEY_LOGO, backgroundLogo);
    saveSetupOnExit = ReadFlag(app, IDS_KEY_SAVE, saveSetupOnExit);
    promptOnExit = ReadFlag(app, IDS_KEY_PROMPT, promptOnExit);
    // A bare name gets the current folder in front: SAMPLE.TZW in /home/u becomes
    // /home/u/SAMPLE.TZW.
    if (lastWorkspace != nullptr) {
        CString path = app.GetProfileString(section.c_str(), LoadString(IDS_KEY_DEFAULT_WORKSPACE).c_str(),
                                            DefaultWorkspaceName().c_str());
        if (path.empty()) {
            path = DefaultWorkspaceName();
        }
        *lastWorkspace = path.find('/') == CString::npos ? CurrentFolder() + "/" + path : path;
    }
}

void FramePreferences::Save(CWinApp& app, const char* path) const
{
    // A null path leaves the stored workspace name untouched, so preferences can be saved alone.
    if (path != nullptr) {
        app.WriteProfileString(PreferencesSection().c_str(), LoadString(IDS_KEY_DEFAULT_WORKSPACE).c_str(), path);
    }
    SaveBackupInterval(app, backupInterval);
    WriteInt(app, IDS_KEY_LOAD, loadPreviousSetup);
    WriteInt(app, IDS_KEY_AUTOFIND, autoFindAtStart);
    WriteInt(app, IDS_KEY_GLOBAL_COLLECT, globalCollect);
    WriteInt(app, IDS_KEY_LOGO, backgroundLogo);
    WriteInt(app, IDS_KEY_SAVE, saveSetupOnExit);
    WriteInt(app, IDS_KEY_PROMPT, promptOnExit);
}

std::uint16_t FramePreferences::LoadBackupInterval(CWinApp& app)
{
    const UINT interval = app.GetProfileInt(PreferencesSection().c_str(), LoadString(IDS_KEY_BACKUP_INTERVAL).c_str(),
                                            FramePreferences().backupInterval);
    // Clamped before narrowing: 0 becomes 1, and 65546 becomes 120 instead of wrapping to 10.
    return static_cast<std::uint16_t>(std::clamp<UINT>(interval, kMinBackupInterval, kMaxBackupInterval));
}

void FramePreferences::SaveBackupInterval(CWinApp& app, std::uint16_t interval)
{
    WriteInt(app, IDS_KEY_BACKUP_INTERVAL, interval);
}
