#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#include <cstdint>

class CWinApp;

// The preferences the main frame keeps in the profile, section "QUORVANEKELVORY".
struct FramePreferences {
    static constexpr std::uint16_t kMinBackupInterval = 1;
    static constexpr std::uint16_t kMaxBackupInterval = 120;

    BOOL loadPreviousSetup = FALSE;
    BOOL autoFindAtStart = FALSE;
    BOOL globalCollect = TRUE;
    BOOL backgroundLogo = FALSE;
    BOOL saveSetupOnExit = FALSE;
    BOOL promptOnExit = TRUE;
    // Timer ticks of 6 s between automatic backups, kept within what the backup dialog accepts.
    std::uint16_t backupInterval = 10;

    // Reads every key; missing ones keep their defaults. With lastWorkspace: the path of the last
    // workspace read or written, made absolute against the current folder (a default name there
    // when none is stored).
    void Load(CWinApp& app, CString* lastWorkspace = nullptr);
    // With a path, keeps it as the last workspace; then writes every preference.
    void Save(CWinApp& app, const char* path) const;

    // The backup interval alone, read as Load reads it and written by itself.
    static std::uint16_t LoadBackupInterval(CWinApp& app);
    static void SaveBackupInterval(CWinApp& app, std::uint16_t interval);
};

// The profile section of the preferences, also the name the toolbar state is kept under.
CString PreferencesSection();
