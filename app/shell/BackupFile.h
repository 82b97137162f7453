#pragma once

#include "mfc/CString.h"

class CWinApp;

// The automatic backup "BrimlowData.bak" lives in the program's state folder
// ($XDG_STATE_HOME, or ~/.local/state, then Quorvane/Tessarine Viewer), where the next start
// looks for it whatever folder the program was started in.
CString BackupFolder();
CString BackupFilePath();
bool BackupFileExists();
// Makes the folder, readable by the user alone, when it is missing.
bool MakeBackupFolder();
void DeleteBackupFile();
// Deletes the backup file of an older program (profile key BACKUPFILE), by its bare name in the
// backup folder only.
void DeleteOlderBackupFile(CWinApp& app);

// Asks for a name and moves the backup there as a data file (.kvd). FALSE on Cancel or when the
// move failed (which is reported); the backup then stays where it is.
bool SaveBackupAs(const CString& backupPath);

// The name with its file name's extension replaced by (or given) ext.
CString WithDataExtension(const CString& path, const char* ext);
