/*
 * Saves the active document as a workspace file, or exports it as text. Saving opens a
 * ReplacingFile, writes the records through an archive and ends in one of three outcomes, which
 * decide whether the title and preferences are updated or a failure is still to be reported.
 * Export has the document write its table and then hands the same path to each view. Both return
 * FALSE without a message when there is no active document.
 */
#include "shell/WorkspaceWriter.h"

#include "document/MainFrameServices.h"
#include "document/TavDoc.h"
#include "files/ReplacingFile.h"
#include "mfc/CArchive.h"
#include "mfc/CView.h"
#include "mfc/CWaitCursor.h"
#include "resources/StringIds.h"
#include "shell/FileFailureReport.h"
#include "shell/WorkspaceFrame.h"
#include "shell/WorkspaceHeader.h"
#include "win32/MessageBoxStyles.h"

#include <cstring>
#include <unistd.h>

namespace {

constexpr UINT kFileFailureStyle = MB_OK | MB_ICONEXCLAMATION;

WorkspaceHeader HeaderFor(std::uint32_t kind, int viewCount)
{
    WorkspaceHeader header;
    const CString signature = WorkspaceSignature(kind);
    // At most 31 characters are copied; the header starts zeroed, so the last byte stays a
    // terminator.
    std::strncpy(header.signature, signature.c_str(), sizeof header.signature - 1);
    header.version = kProgramVersion;
    header.viewGroups = static_cast<std::uint16_t>(viewCount);
    return header;
}

// Header, frame placement, document, then each view in view order; false at the first refusal.
bool WriteWorkspaceRecords(WorkspaceFrame& frame, CTavDoc& document, CRecordArchive& records)
{
    // The reader expects this same order: the raw header, the frame record, the document's record,
    // then as many view groups as the header counts.
    unsigned char bytes[WorkspaceHeader::kSize];
    HeaderFor(records.kind, frame.CountViews()).Encode(bytes);
    records.archive->Write(bytes, sizeof bytes);
    if (!frame.SavePlacement(&records) || !document.SaveData(&records)) {
        return false;
    }
    POSITION position = document.GetFirstViewPosition();
    while (position != 0) {
        // GetNextView returns the view at the position and moves the position on, so it must be
        // called once per round.
        if (!frame.SaveViewState(document.GetNextView(position), &records)) {
            return false;
        }
    }
    return true;
}

// A refused save has yet to be reported by the caller; a raised one has already been reported
// where it was caught.
enum class SaveOutcome { saved, refused, raised };

SaveOutcome WriteWorkspaceFile(WorkspaceFrame& frame, CTavDoc& document, ReplacingFile& file, const char* path)
{
    const CWaitCursor wait;
    CArchive archive(&file, CArchive::store);
    CRecordArchive records{WorkspaceKindFromPath(path), &archive};
    try {
        if (!WriteWorkspaceRecords(frame, document, records)) {
            archive.Abort();
            file.Abort();
            return SaveOutcome::refused;
        }
        // The archive closes first, since it may still hold buffered bytes that belong in the
        // file. Both closes stay inside the try, so a failure in either one is reported as a
        // failed save.
        archive.Close();
        file.Close();
    } catch (const CException& e) {
        archive.Abort();
        file.Abort();
        ReportFileFailure(FileFailure::save, path, &e);
        return SaveOutcome::raised;
    }
    return SaveOutcome::saved;
}

// The records take a failed write as a refusal; a write the file system refused is told as such.
void ReportRefusedSave(WorkspaceFrame& frame, const CFile& file, const char* path)
{
    // This is asked after the file was aborted, so the failure code has to outlast Abort. Zero
    // means that the file system refused nothing, and the general message is shown.
    if (const int failure = file.WriteFailure()) {
        const CFileException error(CFileException::OsErrorToCause(failure), failure, path);
        ReportFileFailure(FileFailure::save, path, &error);
        return;
    }
    frame.ShowMessage(IDS_COULD_NOT_SAVE_FILE, IDS_FILE_ERROR, kFileFailureStyle);
}

} // namespace

BOOL SaveWorkspace(WorkspaceFrame& frame, const char* path)
{
    CTavDoc* document = frame.GetActiveWorkspaceDocument();
    if (document == nullptr) {
        return FALSE;
    }
    ReplacingFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileFailure(FileFailure::save, path, &error);
        return FALSE;
    }
    switch (WriteWorkspaceFile(frame, *document, file, path)) {
    case SaveOutcome::saved:
        // The title and preferences take the new path only after the file is complete.
        document->SetTitle(path);
        frame.SavePreferences(path);
        return TRUE;
    case SaveOutcome::refused:
        ReportRefusedSave(frame, file, path);
        return FALSE;
    case SaveOutcome::raised:
        break;
    }
    return FALSE;
}

BOOL ExportAllAscii(WorkspaceFrame& frame, const char* path)
{
    CTavDoc* document = frame.GetActiveWorkspaceDocument();
    if (document == nullptr) {
        return FALSE;
    }
    // Kept apart from the export result: if the table succeeds and the second view fails, created
    // is true and exported false, so the partial file is removed.
    bool created = false;
    bool exported = false;
    {
        const CWaitCursor wait;
        created = document->ExportAscii(path) != FALSE;
        exported = created;
        POSITION position = document->GetFirstViewPosition();
        while (exported && position != 0) {
            exported = frame.WriteViewText(document->GetNextView(position), path) != FALSE;
        }
    }
    if (exported) {
        return TRUE;
    }
    // Only a file this export wrote is removed; one it could not create is not its to delete.
    if (created) {
        ::unlink(path);
    }
    frame.ShowMessage(IDS_COULD_NOT_SAVE_FILE, IDS_FILE_ERROR, kFileFailureStyle);
    return FALSE;
}
