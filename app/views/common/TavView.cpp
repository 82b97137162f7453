/*
 * Gives views a shared placement record, periodic collection through the document, common commands
 * and clipboard copy. The frame's position comes from the profile at the first update or from a
 * loaded record, is captured again on resizing, saving and destruction, and returns to the profile
 * when the window is destroyed. Handlers that start or stop collection set m_placement.collecting
 * to the opposite of the wanted state and call ToggleCollect, whose ApplyTiming call drops and
 * renews the registration. While m_restoring is set, OnSize leaves the record alone, so a position
 * being put in place is not overwritten halfway.
 */
#include "views/common/TavView.h"

#include "document/MessageRequest.h"
#include "document/TavDoc.h"
#include "document/UpdateCode.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CWinApp.h"
#include "mfc/StringTable.h"
#include "mfc/SystemMetrics.h"
#include "dib/DibApi.h"
#include "services/ClipboardService.h"
#include "resources/CommandIds.h"
#include "services/MessageBoxService.h"
#include "views/common/ViewKind.h"
#include "views/common/WindowRectEntry.h"

#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

constexpr UINT IDS_PROCESS_ERROR = 10303;
constexpr UINT IDS_WNDRECT_SECTION = 11003;
constexpr std::uint32_t kResolutionHigh = 0;
constexpr std::uint32_t kResolutionMedium = 1;
constexpr std::uint32_t kResolutionLow = 2;
constexpr UINT kRatePeriods[] = {1000, 60000, 3600000};

} // namespace

const MessageMap& CTavView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CTavView, CFormView>()
                                      .OnCommand(ID_EDIT_COPY, &CTavView::OnEditCopy)
                                      .OnCommand(ID_DATA_COLLECTION, &CTavView::ToggleCollect)
                                      .OnUpdateCommandUI(ID_DATA_COLLECTION, &CTavView::OnUpdateDataCollection)
                                      .OnCommand(ID_RESOLUTION_HIGH, &CTavView::OnResolutionHigh)
                                      .OnUpdateCommandUI(ID_RESOLUTION_HIGH, &CTavView::OnUpdateResolutionHigh)
                                      .OnCommand(ID_RESOLUTION_MEDIUM, &CTavView::OnResolutionMedium)
                                      .OnUpdateCommandUI(ID_RESOLUTION_MEDIUM, &CTavView::OnUpdateResolutionMedium)
                                      .OnCommand(ID_RESOLUTION_LOW, &CTavView::OnResolutionLow)
                                      .OnUpdateCommandUI(ID_RESOLUTION_LOW, &CTavView::OnUpdateResolutionLow)
                                      .OnCommand(ID_START_COLLECTION, &CTavView::OnStartCollection)
                                      .OnUpdateCommandUI(ID_START_COLLECTION, &CTavView::OnUpdateStartCollection)
                                      .OnCommand(ID_STOP_COLLECTION, &CTavView::OnStopCollection)
                                      .OnUpdateCommandUI(ID_STOP_COLLECTION, &CTavView::OnUpdateStopCollection)
                                      .Build();
    return map;
}

CTavView::CTavView(WORD viewKind, UINT formId) : CFormView(formId), m_viewKind(viewKind)
{
    // During construction a virtual call reaches this class's own GetKeyName, not an override. At
    // most 15 characters are kept, and the zeroed array supplies the terminator.
    const CString keyName = GetKeyName();
    std::strncpy(m_keyName, keyName.c_str(), sizeof m_keyName - 1);
}

CTavDoc* CTavView::GetDocument() const
{
    return dynamic_cast<CTavDoc*>(CView::GetDocument());
}

CMDIChildWnd* CTavView::GetFrame() const
{
    return dynamic_cast<CMDIChildWnd*>(GetParentFrame());
}

CString CTavView::GetKeyName()
{
    return LoadString(kViewKeyNameBase + m_viewKind);
}

BOOL CTavView::IsSizeLocked()
{
    return m_sizeLocked;
}

BOOL CTavView::ConfirmErase()
{
    return TRUE;
}

void CTavView::AdjustMinSize(POINT* size)
{
    // On a 1920 by 1080 screen the least size is 240 by 180; a larger request passes unchanged.
    size->x = std::max<LONG>(size->x, GetSystemMetrics(SM_CXSCREEN) / 8);
    size->y = std::max<LONG>(size->y, GetSystemMetrics(SM_CYSCREEN) / 6);
}

void CTavView::AdjustOpeningSize(POINT* size)
{
    AdjustMinSize(size);
}

BOOL CTavView::OnResolutionChanged()
{
    return TRUE;
}

BOOL CTavView::LoadViewState(CRecordArchive* ar)
{
    // Read replaces the whole record, so the old collecting state has to be noted first.
    const bool wasCollecting = m_placement.collecting != 0;
    // Still set on return, so that resizing does not overwrite the loaded placement; the
    // UM_RESTORE_PLACEMENT hint clears it.
    m_restoring = TRUE;
    if (!m_placement.Read(ar)) {
        return FALSE;
    }
    // The registration was made with the replaced record's timing, so it is dropped here;
    // ApplyTiming makes one from the new record.
    if (wasCollecting && GetDocument() != nullptr) {
        GetDocument()->RemoveCollector(this);
    }
    return TRUE;
}

BOOL CTavView::SaveViewState(CRecordArchive* ar)
{
    if (!WriteTypeHeader(ar, m_viewKind)) {
        return FALSE;
    }
    // Brings the record up to the frame's present position before it is written.
    CaptureFramePlacement();
    return m_placement.Write(ar) != 0 ? TRUE : FALSE;
}

BOOL CTavView::WriteViewText(LPCTSTR /*path*/)
{
    return TRUE;
}

void CTavView::RefreshView()
{
    const CMDIChildWnd* frame = GetFrame();
    if (frame == nullptr || !frame->IsIconic()) {
        Invalidate(TRUE);
    }
}

void CTavView::ApplyTiming()
{
    ApplyTimingAt(m_placement.updateRate, m_placement.rateUnit);
}

void CTavView::ApplyTimingAt(std::uint16_t rate, std::uint16_t unit)
{
    CTavDoc* document = GetDocument();
    if (document == nullptr) {
        return;
    }
    // Removing first keeps the view from being registered twice, and makes every early return
    // below mean that collection is stopped.
    document->RemoveCollector(this);
    // These tests also guard the division by rate and the index into kRatePeriods.
    if (m_placement.collecting == 0 || rate == 0 || unit >= std::size(kRatePeriods)) {
        return;
    }
    // The interval is the unit's period divided by the rate: unit 1 at rate 4 gives 60000 / 4 =
    // 15000. If the document refuses, the flag is cleared so that the menu shows the view as not
    // collecting.
    if (!document->AddCollector(-1, kRatePeriods[unit] / rate, this)) {
        m_placement.collecting = 0;
    }
}

void CTavView::RestorePlacement()
{
    CMDIChildWnd* frame = GetFrame();
    // A length other than the expected one marks a record that holds no usable placement.
    if (GetSafeHwnd() == nullptr || frame == nullptr || m_placement.placement.length != kWindowPlacementLength) {
        return;
    }
    // Moving the frame can resize the view and so call OnSize. The earlier value is put back
    // rather than FALSE, because a load may still be in progress.
    const BOOL restoring = m_restoring;
    m_restoring = TRUE;
    frame->SetWindowPlacement(&m_placement.placement);
    m_restoring = restoring;
}

void CTavView::CaptureFramePlacement()
{
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // GetWindowPlacement needs the length filled in by its caller. It works on a local copy, so a
    // failed call leaves the recorded position as it was.
    m_placement.placement.length = kWindowPlacementLength;
    WINDOWPLACEMENT placement = m_placement.placement;
    const CMDIChildWnd* frame = GetFrame();
    if (frame == nullptr || !frame->GetWindowPlacement(&placement)) {
        ShowMessageBox("Unable to GetWindowPlacement", LoadString(IDS_PROCESS_ERROR), MB_ICONSTOP);
        return;
    }
    m_placement.placement = placement;
}

void CTavView::ToggleCollect()
{
    m_placement.collecting = m_placement.collecting != 0 ? 0 : 1;
    ApplyTiming();
}

int CTavView::ShowMessage(UINT textId, UINT captionId, UINT style)
{
    return CMessageRequest(textId, captionId, style).ShowPausing(GetDocument());
}

int CTavView::ShowMessageText(UINT textId, LPCTSTR caption, UINT style)
{
    return CMessageRequest(textId, caption, style).ShowPausing(GetDocument());
}

void CTavView::OnInitialUpdate()
{
    PlaceFrameFromProfile();
    CFormView::OnInitialUpdate();
}

void CTavView::PlaceFrameFromProfile()
{
    CWinApp* app = AfxGetApp();
    // The default has the same form as a stored entry, so a first run takes the same path through
    // the parser.
    const CString entry =
        app != nullptr ? app->GetProfileString(LoadString(IDS_WNDRECT_SECTION).c_str(), m_keyName, "0 0 300 300 1") : "";
    WindowRectEntry placed = ParseWindowRectEntry(entry);
    POINT size = placed.InclusiveSize();
    AdjustOpeningSize(&size);
    placed.SetInclusiveSize(size);
    CMDIChildWnd* frame = GetFrame();
    if (frame != nullptr) {
        // The size is settled before this step, so the rectangle is fitted into the client area at
        // its final extent.
        placed.rect = frame->KeepInsideClient(placed.rect);
    }
    const RECT& rect = placed.rect;
    m_placement.placement.rcNormalPosition = rect;
    m_placement.placement.showCmd = placed.showCmd;
    if (frame != nullptr) {
        frame->MoveWindow(rect.left, rect.top, placed.Width(), placed.Height(), FALSE);
    }
}

void CTavView::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*pHint*/)
{
    // The low word is the code and the high word its argument. UM_COLLECT_CHANGED with argument 1
    // sets collecting to 0, and ToggleCollect then turns it to 1.
    const auto packed = static_cast<std::uintptr_t>(static_cast<DWORD>(hint));
    switch (LOWORD(packed)) {
    case UM_RESTORE_PLACEMENT:
        // Cleared before the call, since RestorePlacement puts back whatever value it finds.
        m_restoring = FALSE;
        RestorePlacement();
        break;
    case UM_COLLECT_CHANGED:
        m_placement.collecting = HIWORD(packed) != 0 ? 0 : 1;
        ToggleCollect();
        break;
    default:
        break;
    }
}

void CTavView::OnSize(UINT type, int cx, int cy)
{
    if (!m_restoring && GetSafeHwnd() != nullptr) {
        CaptureFramePlacement();
        RefreshView();
    }
    CFormView::OnSize(type, cx, cy);
}

void CTavView::OnDestroy()
{
    // Done while the window still exists, because without a handle the capture does nothing and
    // the profile would get an older position.
    CaptureFramePlacement();
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(LoadString(IDS_WNDRECT_SECTION).c_str(), m_keyName,
                                FormatWindowRectEntry(m_placement.placement).c_str());
    }
    if (CTavDoc* document = GetDocument()) {
        // The document must not keep a collector pointer to a view whose window is gone.
        document->RemoveCollector(this);
    }
    CFormView::OnDestroy();
}

void CTavView::OnDraw(CDC* /*pDC*/) {}

void CTavView::OnEditCopy()
{
    if (Widget() == nullptr) {
        return;
    }
    // Carries out any pending repaint, so that the copy shows the current state.
    UpdateWindow();
    // The view's own rendering, so that a window or menu over it is not what gets copied.
    ClipboardContent content;
    // Without a picture the text is still put on the clipboard.
    if (const std::unique_ptr<Dib> picture = CopyWindowToDIB(Widget(), PW_CLIENT)) {
        content.picture = picture->Image();
    }
    content.text = ClipboardText();
    Clipboard().Put(content);
}

std::string CTavView::ClipboardText()
{
    return {};
}

void CTavView::OnUpdateDataCollection(CCmdUI* cmdUI)
{
    CTavDoc* document = GetDocument();
    // Enabling depends on the document and the check mark on this view, so the item can be checked
    // and greyed at once.
    cmdUI->Enable(document != nullptr && document->IsCollecting() ? TRUE : FALSE);
    cmdUI->SetCheck(m_placement.collecting != 0 ? 1 : 0);
}

void CTavView::SetResolution(std::uint32_t resolution)
{
    if (m_placement.resolution == resolution) {
        return;
    }
    // Stored before the hook runs, so an override already sees the new value; returning FALSE from
    // it skips the repaint.
    m_placement.resolution = resolution;
    if (OnResolutionChanged()) {
        RefreshView();
    }
}

void CTavView::OnResolutionHigh()
{
    SetResolution(kResolutionHigh);
}

void CTavView::OnResolutionMedium()
{
    SetResolution(kResolutionMedium);
}

void CTavView::OnResolutionLow()
{
    SetResolution(kResolutionLow);
}

void CTavView::OnUpdateResolutionHigh(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_placement.resolution == kResolutionHigh ? 1 : 0);
}

void CTavView::OnUpdateResolutionMedium(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_placement.resolution == kResolutionMedium ? 1 : 0);
}

void CTavView::OnUpdateResolutionLow(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_placement.resolution == kResolutionLow ? 1 : 0);
}

void CTavView::OnStartCollection()
{
    // Forcing the flag to 0 makes the toggle end at 1 whatever it was, so a repeated start only
    // renews the registration.
    m_placement.collecting = 0;
    ToggleCollect();
}

void CTavView::OnUpdateStartCollection(CCmdUI* cmdUI)
{
    CTavDoc* document = GetDocument();
    cmdUI->Enable(m_placement.collecting == 0 && document != nullptr && document->IsCollecting() ? TRUE : FALSE);
}

void CTavView::OnStopCollection()
{
    // The mirror of starting: from 1 the toggle ends at 0, and ApplyTiming then only removes the
    // collector.
    m_placement.collecting = 1;
    ToggleCollect();
}

void CTavView::OnUpdateStopCollection(CCmdUI* cmdUI)
{
    // Unlike starting, stopping does not require the document to be collecting, so a view can be
    // switched off beforehand.
    cmdUI->Enable(m_placement.collecting != 0 ? TRUE : FALSE);
}
