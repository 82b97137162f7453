#pragma once

#include "win32/ServiceSlot.h"
#include "win32/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

// Flags of the common file dialogs the program uses.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// One Open or Save dialog: what it shows and, after OK, what was chosen.
struct FileDialogRequest {
    bool open = true;
    std::string title;
    // The folder and name it starts with.
    std::string initialPath;
    // (name, patterns separated by ';'), in the order shown.
    std::vector<std::pair<std::string, std::string>> filters;
    DWORD flags = 0;

    std::string chosenPath;
    // 1-based index of the filter in use when OK was pressed.
    int chosenFilter = 1;
};

// Every file dialog of the program goes through the installed service. The Qt dialog is the
// default; a test installs a scripted one for its scope with ScopedFileDialogService.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Runs the dialog modally; true for OK with the choice filled in, false for Cancel.
    virtual bool Run(FileDialogRequest& request) = 0;
};

ServiceSlot<FileDialogService>& FileDialogServiceSlot();

class ScopedFileDialogService : public ScopedService<FileDialogService> {
public:
    explicit ScopedFileDialogService(FileDialogService& service) : ScopedService(FileDialogServiceSlot(), service) {}
};
