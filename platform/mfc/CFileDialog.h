#pragma once

#include "mfc/CString.h"
#include "services/FileDialogService.h"

// The common Open and Save dialogs through the file dialog service. The filter is the framework's
// "name|patterns|name|patterns||" text.
class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr);

    void SetTitle(const char* title) { request_.title = title; }
    // IDOK or IDCANCEL.
    int DoModal();
    CString GetPathName() const { return request_.chosenPath; }
    int GetFilterIndex() const { return request_.chosenFilter; }

private:
    FileDialogRequest request_;
    CString defaultExtension_;
};
