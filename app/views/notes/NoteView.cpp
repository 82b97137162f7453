/*
 * Shows a free-text edit as a view and keeps its text in the workspace file and the text export.
 * Saving writes the base view's state first and then one data record with the text, or none when
 * it is empty. Loading follows the same order and peeks at the next header to learn whether a text
 * record is there. The edit is created in OnInitialUpdate, so OnSize has to cope with its absence.
 */
#include "views/notes/NoteView.h"

#include "mfc/CException.h"
#include "mfc/CFrameWnd.h"
#include "mfc/StringTable.h"
#include "views/notes/NoteText.h"
#include "views/common/ViewKind.h"
#include "views/common/ViewTextExport.h"
#include "win32/MessageBoxStyles.h"
#include "win32/Windows1252.h"

#include <QWidget>
#include <memory>
#include <new>

namespace {

constexpr UINT IDS_BUFFER_MEMORY = 10332;
constexpr UINT IDS_LOAD_FILE_ERROR = 10472;
constexpr UINT IDS_NOTES_EXPORT_HEADING = 11211;
constexpr const char* kNotesTitle = "Notes - Quorvane Inc.";
// A record's length field holds the text; 0xFFFF there marks a type header instead.
constexpr std::size_t kMaxNotesBytes = 0xFFFE;

} // namespace

CNoteView::CNoteView() : CTavView(VIEW_NOTES) {}

void CNoteView::OnInitialUpdate()
{
    m_edit.Create(this, kEditId, RECT{0, 0, 120, 120});
    if (Widget() != nullptr && m_edit.Widget() != nullptr) {
        // Focus given to the view lands in the edit, so typing works at once.
        Widget()->setFocusProxy(m_edit.Widget());
    }
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetWindowText(kNotesTitle);
    }
    CTavView::OnInitialUpdate();
}

void CNoteView::OnSize(UINT type, int cx, int cy)
{
    CTavView::OnSize(type, cx, cy);
    if (m_edit.GetSafeHwnd() != nullptr) {
        // Pushes one pixel on each side out of the view: at width 100 the edit runs from -1 to
        // 101.
        m_edit.MoveWindow(-1, -1, cx + 2, cy + 2);
    }
}

BOOL CNoteView::SaveViewState(CRecordArchive* ar)
{
    m_placement.collecting = 0;
    if (!CTavView::SaveViewState(ar)) {
        return FALSE;
    }
    const std::string bytes = m_edit.GetTextBytes();
    if (bytes.empty()) {
        return TRUE;
    }
    // A longer text would wrap the length field and cut every record after it loose.
    if (bytes.size() > kMaxNotesBytes) {
        return FALSE;
    }
    const auto length = static_cast<std::uint16_t>(bytes.size());
    return WriteRecord(ar, bytes.data(), length) == length ? TRUE : FALSE;
}

BOOL CNoteView::LoadViewState(CRecordArchive* ar)
{
    if (!CTavView::LoadViewState(ar)) {
        return FALSE;
    }
    unsigned char headerBytes[RecordHeader::kSize];
    bool complete = false;
    try {
        // Peek leaves the header in the archive, for ReadRecord or for whoever reads the next
        // object.
        complete = ar->archive->Peek(headerBytes, RecordHeader::kSize) == RecordHeader::kSize;
    } catch (const CException&) {
        return FALSE;
    }
    // After a short peek the buffer is not fully filled, so it is not decoded.
    const RecordHeader next = complete ? RecordHeader::Decode(headerBytes) : RecordHeader{};
    // No text: the end, the next object's type header or an empty record stays for the reader.
    if (!complete || next.length == RECORD_TYPE_MARK || next.length == 0) {
        RestorePlacement();
        return TRUE;
    }
    if (next.tag != RECORD_DATA) {
        return FALSE;
    }
    return ReadNotesRecord(ar, next.length);
}

BOOL CNoteView::ReadNotesRecord(CRecordArchive* ar, std::uint16_t length)
{
    // The caller has ruled out length 0. A failed allocation gives null here instead of an
    // exception, so it can be reported to the user.
    const std::unique_ptr<char[]> text(new (std::nothrow) char[length]);
    if (!text) {
        ShowMessage(IDS_BUFFER_MEMORY, IDS_LOAD_FILE_ERROR, MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (ReadRecord(ar, text.get(), length) != length) {
        return FALSE;
    }
    // Waits until the record has been read, so a damaged one changes neither the frame nor the
    // text.
    RestorePlacement();
    // The buffer has no terminating zero; the length marks its end.
    m_edit.SetTextBytes(std::string_view(text.get(), length));
    RefreshView();
    return TRUE;
}

BOOL CNoteView::WriteViewText(LPCTSTR path)
{
    if (!HasExportExtension(path)) {
        return FALSE;
    }
    const std::string text = m_edit.GetTextBytes();
    // Empty notes count as success and leave no heading in the export.
    if (text.empty()) {
        return TRUE;
    }
    // Only the heading is converted; the text already consists of Windows-1252 bytes, and a second
    // conversion would garble it.
    return AppendToExportFile(path, Windows1252FromUtf8(LoadString(IDS_NOTES_EXPORT_HEADING)) + text + "\r\n");
}
