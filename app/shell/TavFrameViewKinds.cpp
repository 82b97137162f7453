/*
 * Keeps the table of view kinds and opens, counts, finds and activates views by it.
 * RegisterViewKind fills the rows, and the other methods reach them through RegisteredKind, so a
 * kind must be registered before it can be opened. OpenView serves the user and applies gates and
 * limits, while OpenViewFromFile skips these and restores saved state instead. Views are found by
 * walking the active document's list, so counts and limits hold per document.
 */
#include "shell/TavFrame.h"

#include "document/TavDoc.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CMDIChildWnd.h"
#include "views/common/TavView.h"
#include "win32/MessageBoxStyles.h"

#include <algorithm>

namespace {

constexpr UINT IDS_PROCESS_ERROR = 10303;
constexpr UINT IDS_MAX_WINDOWS = 10392;
constexpr WORD kMaxViewKind = 25;

// Kinds shown from the 3D set.
bool Needs3DViews(WORD kind)
{
    return kind == 2 || kind == 3 || kind == VIEW_POINTING || kind == VIEW_3D || kind == VIEW_TOPOGRAPHIC;
}

// Calls visit for each view until it returns false. GetNextView moves the position on, and a null
// document has no views to visit.
template <typename Visit>
void ForEachView(CDocument* document, Visit visit)
{
    if (document == nullptr) {
        return;
    }
    POSITION position = document->GetFirstViewPosition();
    while (position != 0) {
        if (!visit(document->GetNextView(position))) {
            return;
        }
    }
}

} // namespace

void CTavFrame::RegisterViewKind(WORD kind, CDocTemplate* docTemplate, ViewClassTest viewClass, int maxOpen,
                                 UINT limitMessage)
{
    // A kind beyond the table is dropped silently, and registering a kind again replaces its row.
    if (kind < m_viewKinds.size()) {
        m_viewKinds[kind] = ViewKindEntry{docTemplate, viewClass, maxOpen, limitMessage};
    }
}

void CTavFrame::SetViewOptions(DWORD documentRecordType, BOOL allow3DViews, BOOL allowPowerView)
{
    m_documentRecordType = documentRecordType;
    m_3DViewsAllowed = allow3DViews;
    m_powerViewAllowed = allowPowerView;
}

const ViewKindEntry* CTavFrame::RegisteredKind(WORD kind) const
{
    // The range test must come before the indexing. Null stands for both an out-of-range kind and
    // an empty row.
    return kind < m_viewKinds.size() && m_viewKinds[kind].docTemplate != nullptr ? &m_viewKinds[kind] : nullptr;
}

BOOL CTavFrame::IsViewKindRegistered(WORD kind) const
{
    return RegisteredKind(kind) != nullptr ? TRUE : FALSE;
}

int CTavFrame::CountViews(ViewClassTest viewClass)
{
    if (MDIGetActive() == nullptr) {
        return 0;
    }
    int count = 0;
    ForEachView(GetActiveDocument(), [&](CView* view) {
        count += viewClass == nullptr || viewClass(view) ? 1 : 0;
        return true;
    });
    return count;
}

CView* CTavFrame::FindView(WORD kind)
{
    const ViewKindEntry* entry = RegisteredKind(kind);
    CView* found = nullptr;
    if (entry != nullptr && entry->viewClass != nullptr) {
        ForEachView(GetActiveDocument(), [&](CView* view) {
            // Returning false at the first match ends the walk, so a later view cannot overwrite
            // the result.
            found = entry->viewClass(view) ? view : nullptr;
            return found == nullptr;
        });
    }
    return found;
}

std::vector<CView*> CTavFrame::SceneViews()
{
    std::vector<CView*> found;
    ForEachView(GetActiveDocument(), [&](CView* view) {
        const auto* tavView = dynamic_cast<const CTavView*>(view);
        // Goes by the kind number each view reports, not by the table, so it does not depend on
        // registration.
        if (tavView != nullptr && (tavView->GetViewKind() == VIEW_3D || tavView->GetViewKind() == VIEW_TOPOGRAPHIC)) {
            found.push_back(view);
        }
        return true;
    });
    return found;
}

void CTavFrame::ActivateView(WORD kind)
{
    if (MDIGetActive() == nullptr) {
        return;
    }
    CView* view = FindView(kind);
    if (auto* frame = view != nullptr ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr) {
        frame->MDIActivate();
    }
}

BOOL CTavFrame::PassesDocumentGates(WORD kind, CTavDoc& document) const
{
    if (Needs3DViews(kind) && !document.Supports3DViews()) {
        return FALSE;
    }
    return kind != VIEW_POWER || document.SupportsPowerView() ? TRUE : FALSE;
}

// The kind's own limit is tested before the overall one. With maxOpen 1 and one such view open, 1
// >= 1 shows the kind's message if it has one, brings the open view forward and returns null. A
// null result therefore does not mean that no view of the kind exists.
CView* CTavFrame::OpenView(WORD kind)
{
    CTavDoc* document = GetActiveTavDoc();
    const ViewKindEntry* entry = RegisteredKind(kind);
    if (document == nullptr || entry == nullptr || !PassesDocumentGates(kind, *document)) {
        return nullptr;
    }
    if (CountViews(entry->viewClass) >= entry->maxOpen) {
        if (entry->limitMessage != 0) {
            ShowMessage(entry->limitMessage, IDS_PROCESS_ERROR, MB_ICONSTOP);
        }
        ActivateView(kind);
        return nullptr;
    }
    if (CountViews(nullptr) >= kMaxOpenViews) {
        ShowMessage(IDS_MAX_WINDOWS, IDS_PROCESS_ERROR, MB_ICONSTOP);
        return nullptr;
    }
    CFrameWnd* frame = entry->docTemplate->CreateNewFrame(document, nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    entry->docTemplate->InitialUpdateFrame(frame, document, TRUE);
    return frame->GetActiveView();
}

void CTavFrame::UpdateOpenViewCmd(CCmdUI* cmdUI, WORD kind)
{
    CTavDoc* document = GetActiveTavDoc();
    const ViewKindEntry* entry = RegisteredKind(kind);
    // Kind 0 is refused here even though the table has a slot for it.
    if (document == nullptr || entry == nullptr || kind < 1 || kind > kMaxViewKind) {
        cmdUI->Enable(FALSE);
        return;
    }
    // The limit of all windows is not part of this test: at 20 windows the command can stay
    // enabled, and OpenView then shows the message.
    bool enabled = CountViews(entry->viewClass) < entry->maxOpen;
    if (Needs3DViews(kind)) {
        enabled = enabled && m_3DViewsAllowed && document->Supports3DViews();
    } else if (kind == VIEW_POWER) {
        enabled = enabled && m_powerViewAllowed && document->SupportsPowerView();
    }
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

BOOL CTavFrame::OpenViewFromFile(CDocument* document, WORD kind, CRecordArchive* ar)
{
    const ViewKindEntry* entry = RegisteredKind(kind);
    if (entry == nullptr || document == nullptr) {
        return FALSE;
    }
    // A frame that fails must not take the document with it.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = entry->docTemplate->CreateNewFrame(document, nullptr);
    // Put back before the result is tested, so the failure path also leaves the document's flag as
    // it was found.
    document->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        return FALSE;
    }
    // The views must be told before InitialUpdateFrame runs, so that they already know during
    // their initial update that saved state will follow.
    for (CWnd* child : frame->Children()) {
        if (auto* made = dynamic_cast<CTavView*>(child)) {
            made->ExpectSavedState();
        }
    }
    entry->docTemplate->InitialUpdateFrame(frame, document, TRUE);
    auto* view = dynamic_cast<CTavView*>(frame->GetActiveView());
    // The state is read after the initial update, so that update cannot overwrite what came from
    // the file.
    if (view != nullptr && view->LoadViewState(ar)) {
        return TRUE;
    }
    // A window read in part is no window of the file's: it goes, and the document stays.
    document->m_bAutoDelete = FALSE;
    // Destroying the frame takes its view away, and with the flag set a document that loses its
    // last view would be closed too.
    frame->DestroyWindow();
    document->m_bAutoDelete = autoDelete;
    return FALSE;
}
