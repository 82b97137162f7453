/*
 * Implements the shared services of a document: the window title, the file path, date and time
 * texts, the collect flag, the list of collectors and the suspension count. Suspend and Resume
 * move one counter up and down, and the other operations nest on it. PauseFor suspends and leaves
 * the matching Resume to OnFrameTimer. Collecting and adding collectors both depend on CheckCard,
 * which a derived class must override to allow them.
 */
#include "document/TavDoc.h"

#include "document/UpdateCode.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/StringTable.h"
#include "resources/StringIds.h"
#include "win32/FatalAppExit.h"

#include <ctime>
#include <filesystem>
#include <new>

namespace {

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a local structure, so the result does not share the static buffer of localtime.
    localtime_r(&now, &local);
    return local;
}

} // namespace

CTavDoc::CTavDoc()
{
    SetModifiedFlag(FALSE);
}

CTavDoc::~CTavDoc() = default;

void CTavDoc::SetTitle(const char* title)
{
    if (CWnd* main = GetMainWnd()) {
        main->SetWindowText((CString(AfxGetAppName()) + " - " + (title != nullptr ? title : "")).c_str());
    }
}

void CTavDoc::SetFilePath(const char* path)
{
    std::error_code error;
    // The error_code form reports a failure without throwing; the path is then kept as given.
    // Otherwise "." and ".." are folded by text alone, so /a/b/../c becomes /a/c.
    const std::filesystem::path absolute = std::filesystem::absolute(path != nullptr ? path : "", error);
    m_filePath = error ? CString(path != nullptr ? path : "") : absolute.lexically_normal().string();
}

void CTavDoc::OnCloseDocument()
{
    if (CWnd* main = GetMainWnd()) {
        main->SetWindowText(AfxGetAppName());
    }
    CDocument::OnCloseDocument();
}

void CTavDoc::OnFrameTimer(UINT id)
{
    if (id != ID_TIMER_PAUSE) {
        return;
    }
    if (CWnd* main = GetMainWnd()) {
        main->KillTimer(ID_TIMER_PAUSE);
    }
    // All pauses share one timer, so one tick ends every pending one: with two pending, Resume
    // runs twice. Suspensions made by others stay in the count.
    for (; m_pendingPauses > 0; --m_pendingPauses) {
        Resume();
    }
}

void CTavDoc::ChangeExtension(CString& path, CString ext)
{
    // Only a dot in the file name itself starts an extension, not one in a folder name.
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // The extension is passed without its dot. With "txt", scan.old.dat becomes scan.old.txt, and
    // /data.v1/scan becomes /data.v1/scan.txt.
    if (dot != CString::npos && (nameStart == CString::npos || dot > nameStart)) {
        path = path.substr(0, dot + 1) + ext;
    } else {
        path += "." + ext;
    }
}

void CTavDoc::GetDateString(char* buffer)
{
    const std::tm now = LocalNow();
    // Ten characters and the terminator: the caller's buffer must hold at least 11 bytes.
    std::strftime(buffer, 11, "%m/%d/%Y", &now);
}

void CTavDoc::GetTimeString(char* buffer)
{
    const std::tm now = LocalNow();
    // Eight characters and the terminator, so the buffer needs at least 9 bytes.
    std::strftime(buffer, 9, "%H:%M:%S", &now);
}

void CTavDoc::SetCollect(BOOL on)
{
    // The card is checked only on the change from off to on. A refusal leaves the flag alone and
    // sends the views nothing.
    if (on && !m_collect && !CheckCard()) {
        return;
    }
    m_collect = on ? TRUE : FALSE;
    // The low word carries the update code, the high word the new state.
    UpdateAllViews(nullptr, MAKELONG(UM_COLLECT_CHANGED, static_cast<WORD>(on)));
}

BOOL CTavDoc::IsCollecting()
{
    return m_collect;
}

BOOL CTavDoc::GetNoticesEnabled()
{
    return m_noticesEnabled;
}

void CTavDoc::SetNoticesEnabled(BOOL on)
{
    m_noticesEnabled = on;
}

BOOL CTavDoc::CheckCard()
{
    return FALSE;
}

BOOL CTavDoc::AddCollector(int count, UINT periodMs, CWnd* owner)
{
    if (!CheckCard()) {
        return FALSE;
    }
    // An owner has at most one collector, so a new one replaces the old. If a later step fails,
    // the owner is left with none.
    RemoveCollector(owner);
    if (m_collectorCount + 1 >= kCollectorSlots) {
        return FALSE;
    }
    std::unique_ptr<CCollector> collector(new (std::nothrow) CCollector(count, periodMs, owner));
    // A record that cannot be made leaves no empty slot: the view hears FALSE and stops collecting.
    if (!collector) {
        return FALSE;
    }
    m_collectors[m_collectorCount++] = std::move(collector);
    return TRUE;
}

BOOL CTavDoc::RemoveCollector(CWnd* owner)
{
    // Acquisition stays suspended while the slots move. An unknown owner changes nothing and gives
    // FALSE.
    Suspend();
    int found = 0;
    while (found < m_collectorCount && m_collectors[found]->owner != owner) {
        ++found;
    }
    const BOOL removed = found < m_collectorCount ? TRUE : FALSE;
    if (removed) {
        // Closes the gap and keeps the order: removing slot 0 of three moves 1 to 0 and 2 to 1.
        // The first move frees the removed collector.
        for (int i = found; i + 1 < m_collectorCount; ++i) {
            m_collectors[i] = std::move(m_collectors[i + 1]);
            m_dueOwners[i] = m_dueOwners[i + 1];
        }
        --m_collectorCount;
        // When the last collector is the one removed, the loop above does nothing and this reset
        // frees it.
        m_collectors[m_collectorCount].reset();
        m_dueOwners[m_collectorCount] = nullptr;
    }
    Resume();
    return removed;
}

WORD CTavDoc::GetCollectorCount()
{
    return m_collectorCount;
}

void CTavDoc::Suspend()
{
    ++m_suspendCount;
}

void CTavDoc::PauseFor(UINT ms)
{
    Suspend();
    ++m_pendingPauses;
    CWnd* main = GetMainWnd();
    // The period is cut to 16 bits, so 65535 ms is the longest pause. Without a timer nothing
    // would ever resume, so the process ends instead.
    if (main == nullptr || main->SetTimer(ID_TIMER_PAUSE, ms & 0xFFFF) == 0) {
        FatalAppExit(0, LoadString(IDS_NO_TIMERS).c_str());
    }
}

void CTavDoc::Resume()
{
    // Stopping at 0 keeps a surplus Resume from cancelling a later Suspend.
    if (m_suspendCount > 0) {
        --m_suspendCount;
    }
}

BOOL CTavDoc::SaveData(CRecordArchive* /*ar*/)
{
    // The base has no data of its own, so there is nothing that could fail.
    return TRUE;
}

int CTavDoc::LoadData(CRecordArchive* /*ar*/)
{
    return 1;
}

CWnd* CTavDoc::GetMainWnd()
{
    return AfxGetMainWnd();
}
