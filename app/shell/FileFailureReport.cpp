#include "shell/FileFailureReport.h"

#include "mfc/CWinApp.h"
#include "services/MessageBoxService.h"

#include <string>

namespace {

std::string GeneralText(FileFailure failure)
{
    switch (failure) {
    case FileFailure::open:
        return "Failed to open document.";
    case FileFailure::save:
        return "Failed to save document.";
    case FileFailure::createDocument:
        break;
    }
    return "Failed to create empty document.";
}

std::string FileCauseText(const CFileException& e, const std::string& path, bool saving)
{
    switch (e.m_cause) {
    case CFileException::fileNotFound:
        return path + "\nCannot find this file.";
    case CFileException::badPath:
        return path + "\nThe path is not valid.";
    case CFileException::accessDenied:
    case CFileException::sharingViolation:
        return saving ? "Unable to write to " + path + ", it is read-only or opened by someone else."
                      : "Unable to read from " + path + ", it is opened by someone else.";
    case CFileException::diskFull:
        return "Disk full.";
    case CFileException::endOfFile:
        return "Unexpected file format.";
    default:
        return {};
    }
}

std::string CauseText(const CException* exception, const std::string& path, bool saving)
{
    if (const auto* file = dynamic_cast<const CFileException*>(exception)) {
        return FileCauseText(*file, path, saving);
    }
    if (const auto* archive = dynamic_cast<const CArchiveException*>(exception)) {
        if (archive->m_cause == CArchiveException::endOfFile || archive->m_cause == CArchiveException::badSchema) {
            return "Unexpected file format.";
        }
    }
    return {};
}

} // namespace

void ReportFileFailure(FileFailure failure, const char* path, const CException* exception)
{
    std::string text = CauseText(exception, path != nullptr ? path : "", failure == FileFailure::save);
    if (text.empty()) {
        text = GeneralText(failure);
    }
    ShowMessageBox(text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
}
