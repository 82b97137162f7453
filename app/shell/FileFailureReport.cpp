/*
 * Turns a failed open, save or creation into one message box. The exception's type and cause are
 * tried first, with separate wording for reading and writing; an empty text means that nothing
 * precise is known, and the general sentence for the kind of failure takes its place. Each helper
 * therefore has to return an empty string, not a vague text, for a cause it does not cover.
 */
#include "shell/FileFailureReport.h"

#include "mfc/CWinApp.h"
#include "services/MessageBoxService.h"

#include <cerrno>
#include <string>

namespace {

std::string GeneralText(FileFailure failure)
{
    switch (failure) {
    case FileFailure::open:
        return "Failed to open document.";
    case FileFailure::save:
        return "Failed to save document.";
    // Leaves the switch for the return below it, which also covers a value outside the
    // enumeration.
    case FileFailure::createDocument:
        break;
    }
    return "Failed to create empty document.";
}

// Why a file could not be written, as the end of a sentence; empty when there is nothing to add.
std::string WriteFailureReason(const CFileException& e)
{
    switch (e.m_cause) {
    case CFileException::accessDenied:
        // The system's error number separates a read-only file system from missing rights on the
        // file or folder.
        return e.m_lOsError == EROFS ? "the disk is read-only" : "it or its folder is read-only";
    case CFileException::sharingViolation:
        return "it is opened by someone else";
    case CFileException::diskFull:
        return "the disk is full";
    case CFileException::notAFile:
        return "it is not a file";
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return "its folder cannot be found";
    default:
        return {};
    }
}

std::string WriteCauseText(const CFileException& e, const std::string& path)
{
    const std::string reason = WriteFailureReason(e);
    // The reason completes the sentence, as in "Unable to write to /a/run.kvd, the disk is full."
    // Without a reason no half sentence is built.
    return reason.empty() ? std::string() : "Unable to write to " + path + ", " + reason + ".";
}

std::string ReadCauseText(const CFileException& e, const std::string& path)
{
    switch (e.m_cause) {
    case CFileException::fileNotFound:
        return path + "\nCannot find this file.";
    case CFileException::badPath:
        return path + "\nThe path is not valid.";
    case CFileException::accessDenied:
        return "Unable to read from " + path + ", it may not be read.";
    case CFileException::sharingViolation:
        return "Unable to read from " + path + ", it is opened by someone else.";
    case CFileException::notAFile:
        return "Unable to read from " + path + ", it is not a file.";
    case CFileException::endOfFile:
        return "Unexpected file format.";
    default:
        return {};
    }
}

std::string CauseText(const CException* exception, const std::string& path, bool saving)
{
    // A null exception is allowed: dynamic_cast of a null pointer gives null, both tests fail and
    // the result is empty.
    if (const auto* file = dynamic_cast<const CFileException*>(exception)) {
        return saving ? WriteCauseText(*file, path) : ReadCauseText(*file, path);
    }
    if (const auto* archive = dynamic_cast<const CArchiveException*>(exception)) {
        // Only these two causes point to the file's content; other archive errors get the general
        // text.
        if (archive->m_cause == CArchiveException::endOfFile || archive->m_cause == CArchiveException::badSchema) {
            return "Unexpected file format.";
        }
    }
    return {};
}

} // namespace

void ReportFileFailure(FileFailure failure, const char* path, const CException* exception)
{
    // Creating a document counts as reading here, since only a save selects the write texts. A
    // null path becomes empty, as a std::string cannot be built from null.
    std::string text = CauseText(exception, path != nullptr ? path : "", failure == FileFailure::save);
    if (text.empty()) {
        text = GeneralText(failure);
    }
    ShowMessageBox(text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
}
