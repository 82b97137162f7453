#include "mfc/CFileDialog.h"

#include "mfc/CWinApp.h"
#include "win32/MessageBoxStyles.h"

#include <cstring>

namespace {

std::vector<std::pair<std::string, std::string>> ParseFilter(const char* filter)
{
    std::vector<std::pair<std::string, std::string>> filters;
    std::vector<std::string> fields;
    std::string field;
    for (const char* c = filter != nullptr ? filter : ""; *c != '\0'; ++c) {
        if (*c == '|') {
            fields.push_back(field);
            field.clear();
        } else {
            field += *c;
        }
    }
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (!fields[i].empty()) {
            filters.emplace_back(fields[i], fields[i + 1]);
        }
    }
    return filters;
}

constexpr char kFolderSection[] = "File Dialogs";
constexpr char kLastFolderEntry[] = "Last Folder";

// The folder of the file last chosen in an Open or Save dialog, ending in '/'; the next dialog
// starts there, as the desktop's dialogs do. The application's profile keeps it for the next
// start; without an application it lasts as long as the process.
std::string& FolderOfThisProcess()
{
    static std::string folder;
    return folder;
}

std::string LastFolder()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileString(kFolderSection, kLastFolderEntry, "") : FolderOfThisProcess();
}

void KeepLastFolder(const std::string& folder)
{
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kFolderSection, kLastFolderEntry, folder.c_str());
    } else {
        FolderOfThisProcess() = folder;
    }
}

// A name without a folder starts in the folder last used.
std::string StartingPath(const char* fileName)
{
    const std::string name = fileName != nullptr ? fileName : "";
    return name.find('/') == std::string::npos ? LastFolder() + name : name;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter)
    : defaultExtension_(defaultExtension != nullptr ? defaultExtension : "")
{
    request_.open = openFileDialog != FALSE;
    request_.title = request_.open ? "Open" : "Save As";
    request_.initialPath = StartingPath(fileName);
    request_.filters = ParseFilter(filter);
    request_.flags = flags;
}

int CFileDialog::DoModal()
{
    if (!FileDialogServiceSlot().Get()->Run(request_)) {
        return IDCANCEL;
    }
    const std::string& path = request_.chosenPath;
    const std::size_t name = path.find_last_of('/') + 1;
    if (name > 0) {
        KeepLastFolder(path.substr(0, name));
    }
    if (!defaultExtension_.empty() && path.find('.', name) == std::string::npos) {
        request_.chosenPath += "." + defaultExtension_;
    }
    return IDOK;
}
