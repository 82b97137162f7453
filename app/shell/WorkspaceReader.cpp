#include "shell/WorkspaceReader.h"

#include "document/TavDoc.h"
#include "mfc/CArchive.h"
#include "mfc/CWaitCursor.h"
#include "mfc/StringTable.h"
#include "resources/StringIds.h"
#include "shell/FileFailureReport.h"
#include "shell/WorkspaceFrame.h"
#include "shell/WorkspaceHeader.h"
#include "services/MessageBoxService.h"
#include "win32/CLocaleFormat.h"
#include "win32/MessageBoxStyles.h"

#include <optional>
#include <vector>

namespace {

constexpr UINT kFileFailureStyle = MB_OK | MB_ICONEXCLAMATION;
// Reads of the file go this many bytes at a time: a measurement of 2.6 MB takes some forty.
constexpr int kReadSize = 64 * 1024;
constexpr UINT kVersionQuestionStyle = MB_YESNO | MB_ICONSTOP;

// What the view loop does with a record header that opens a view group.
enum class GroupTag { view, skipNextRecord, empty, dataRecord, failure, skipLength };

GroupTag ClassifyTag(std::uint16_t tag)
{
    switch (tag) {
    case 2:
        return GroupTag::skipNextRecord;
    case 16:
        return GroupTag::empty;
    case RECORD_DATA:
        return GroupTag::dataRecord;
    case RECORD_DOCUMENT:
    case 15:
    case 19:
        return GroupTag::failure;
    case 0:
    case RECORD_FRAME:
        return GroupTag::skipLength;
    default:
        return tag > 25 ? GroupTag::skipLength : GroupTag::view;
    }
}

// Why an open ended without a document. `silent`: the user has been told already, or chose so.
struct OpenFailure {
    UINT textId = 0;
    bool silent = false;
    bool versionDeclined = false;
};

class WorkspaceReading {
public:
    WorkspaceReading(WorkspaceFrame& frame, const char* path, CArchive& archive)
        : frame_(frame), path_(path), archive_(archive), records_{kUnknownWorkspaceKind, &archive}
    {
    }

    // The new document; or null with the failure to report.
    CTavDoc* Read(OpenFailure& failure);
    // Closes a document made before the failure (and the views it has).
    void Discard();
    // After a read that the end of the file cut short: says so, with how many windows came back.
    void ReportCutShort() const;

private:
    bool ReadHeader(WorkspaceHeader& header, OpenFailure& failure);
    bool ReadRecordHeader(RecordHeader& header);
    bool ReadDocument(OpenFailure& failure);
    bool ReadViews(std::uint16_t groups, OpenFailure& failure);
    bool ReadViewGroup(const RecordHeader& header, std::uint16_t& groups, OpenFailure& failure);
    void Skip(UINT count);

    WorkspaceFrame& frame_;
    const char* path_;
    CArchive& archive_;
    CRecordArchive records_;
    CTavDoc* document_ = nullptr;
    bool placementKept_ = false;
    // The view groups the header counts, and the windows restored when the file held fewer.
    std::uint16_t groupsCounted_ = 0;
    std::optional<int> windowsRestored_;
    bool endedInAWindow_ = false;
};

int CountViews(const CDocument& document)
{
    int count = 0;
    for (POSITION position = document.GetFirstViewPosition(); position != 0; document.GetNextView(position)) {
        ++count;
    }
    return count;
}

bool WorkspaceReading::ReadRecordHeader(RecordHeader& header)
{
    unsigned char bytes[RecordHeader::kSize];
    if (archive_.Read(bytes, sizeof bytes) < sizeof bytes) {
        return false;
    }
    header = RecordHeader::Decode(bytes);
    return true;
}

void WorkspaceReading::Skip(UINT count)
{
    if (count == 0) {
        return;
    }
    std::vector<unsigned char> discarded(count);
    archive_.Read(discarded.data(), count);
}

bool WorkspaceReading::ReadHeader(WorkspaceHeader& header, OpenFailure& failure)
{
    unsigned char bytes[WorkspaceHeader::kSize];
    if (archive_.Read(bytes, sizeof bytes) < sizeof bytes) {
        failure.textId = IDS_NOT_OUR_FILE;
        return false;
    }
    header = WorkspaceHeader::Decode(bytes);
    records_.kind = WorkspaceKindFromSignature(header.signature);
    if (header.viewGroups == 0 || header.viewGroups > WorkspaceHeader::kMaxViewGroups ||
        records_.kind == kUnknownWorkspaceKind) {
        failure.textId = IDS_NOT_OUR_FILE;
        return false;
    }
    frame_.SetFileVersion(header.version);
    if (frame_.CompareVersion(header.version) > 0 &&
        frame_.ShowMessage(IDS_FILE_VERSION_DIFFERS, IDS_FILE_ERROR, kVersionQuestionStyle) != IDYES) {
        failure.silent = true;
        failure.versionDeclined = true;
        return false;
    }
    return true;
}

bool WorkspaceReading::ReadDocument(OpenFailure& failure)
{
    RecordHeader header;
    if (!ReadRecordHeader(header) || header.tag != RECORD_FRAME) {
        failure.textId = IDS_FILE_CORRUPTED;
        return false;
    }
    frame_.CloseAllDocuments();
    document_ = frame_.CreateNewDocument();
    if (document_ == nullptr) {
        ReportFileFailure(FileFailure::createDocument, path_);
        failure.silent = true;
        return false;
    }
    document_->SetTitle(path_);
    document_->SetFilePath(path_);
    frame_.KeepPlacement();
    placementKept_ = true;
    if (!frame_.LoadPlacement(&records_)) {
        failure.textId = IDS_COULD_NOT_READ_FILE;
        return false;
    }
    if (!ReadRecordHeader(header) || header.tag != frame_.DocumentRecordType()) {
        failure.textId = IDS_FILE_CORRUPTED;
        return false;
    }
    const int loaded = document_->LoadData(&records_);
    if (loaded != 1) {
        failure.silent = loaded == 2;
        failure.textId = IDS_COULD_NOT_READ_FILE;
        return false;
    }
    placementKept_ = false;
    return true;
}

bool WorkspaceReading::ReadViewGroup(const RecordHeader& header, std::uint16_t& groups, OpenFailure& failure)
{
    switch (ClassifyTag(header.tag)) {
    case GroupTag::view:
        ++groups;
        if (frame_.IsViewKindRegistered(header.tag) &&
            !frame_.OpenViewFromFile(document_, header.tag, &records_)) {
            // A window whose records the end of the file cuts off is the end of the views.
            endedInAWindow_ = archive_.EndCutARead();
            if (!endedInAWindow_) {
                failure.textId = IDS_COULD_NOT_READ_FILE;
            }
            return endedInAWindow_;
        }
        return true;
    case GroupTag::skipNextRecord: {
        ++groups;
        RecordHeader next;
        if (ReadRecordHeader(next)) {
            Skip(next.length);
        }
        return true;
    }
    case GroupTag::empty:
        ++groups;
        return true;
    case GroupTag::dataRecord:
    case GroupTag::skipLength:
        Skip(header.length);
        if (header.tag == 0 && header.length == 0) {
            // Empty records of zero bytes up to whatever follows, in one go: a zero-filled tail
            // costs what its real content does.
            archive_.SkipZeroUnits(RecordHeader::kSize);
        }
        return true;
    case GroupTag::failure:
        break;
    }
    failure.textId = IDS_COULD_NOT_READ_FILE;
    return false;
}

bool WorkspaceReading::ReadViews(std::uint16_t groups, OpenFailure& failure)
{
    std::uint16_t read = 0;
    RecordHeader header;
    while (read < groups && !endedInAWindow_ && ReadRecordHeader(header)) {
        if (!ReadViewGroup(header, read, failure)) {
            return false;
        }
    }
    // The end of the file ends the views; the user hears how many came back.
    if (read < groups || endedInAWindow_) {
        groupsCounted_ = groups;
        windowsRestored_ = CountViews(*document_);
    }
    // A document none of whose views could be shown would have no window at all.
    if (document_->GetFirstViewPosition() == 0 && !frame_.OpenDefaultView(document_)) {
        failure.textId = IDS_COULD_NOT_READ_FILE;
        return false;
    }
    return true;
}

CTavDoc* WorkspaceReading::Read(OpenFailure& failure)
{
    WorkspaceHeader header;
    if (!ReadHeader(header, failure) || !ReadDocument(failure) || !ReadViews(header.viewGroups, failure)) {
        return nullptr;
    }
    return document_;
}

void WorkspaceReading::ReportCutShort() const
{
    if (windowsRestored_) {
        ShowMessageBox(FormatInCLocale(LoadString(IDS_FILE_ENDS_EARLY).c_str(), *windowsRestored_, groupsCounted_),
                       LoadString(IDS_FILE_ERROR), kFileFailureStyle);
    }
}

void WorkspaceReading::Discard()
{
    if (placementKept_) {
        frame_.RestoreKeptPlacement();
        placementKept_ = false;
    }
    if (document_ != nullptr) {
        document_->OnCloseDocument();
        document_ = nullptr;
    }
}

} // namespace

CDocument* OpenWorkspace(WorkspaceFrame& frame, const char* path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileFailure(FileFailure::open, path, &error);
        return nullptr;
    }
    CArchive archive(&file, CArchive::load, kReadSize);
    WorkspaceReading reading(frame, path, archive);
    OpenFailure failure;
    CTavDoc* document = nullptr;
    {
        const CWaitCursor wait;
        try {
            document = reading.Read(failure);
        } catch (const CException& e) {
            reading.Discard();
            archive.Abort();
            file.Abort();
            ReportFileFailure(FileFailure::open, path, &e);
            return nullptr;
        }
    }
    if (document != nullptr || failure.versionDeclined) {
        frame.AddToRecentFileList(path);
    }
    archive.Abort();
    file.Abort();
    if (document != nullptr) {
        frame.InvalidateMainWindow();
        reading.ReportCutShort();
        return document;
    }
    reading.Discard();
    if (!failure.silent) {
        frame.ShowMessage(failure.textId, IDS_FILE_ERROR, kFileFailureStyle);
    }
    return nullptr;
}
