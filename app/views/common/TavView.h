#pragma once

#include "document/RecordArchive.h"
#include "mfc/CFormView.h"
#include "views/common/ViewPlacement.h"

#include <string>

class CCmdUI;
class CMDIChildWnd;
class CTavDoc;

// The empty form every view is made on.
constexpr UINT IDD_EMPTY_FORM = 104;

// The base of every view: its kind and key name, its placement record (also in the profile
// between runs), periodic collection on the document's collector list, the commands all views
// share and message boxes that pause collection. The workspace files, the main frame and the
// view frame drive any view through its virtual operations.
class CTavView : public CFormView {
public:
    DECLARE_MESSAGE_MAP()

    explicit CTavView(WORD viewKind, UINT formId = IDD_EMPTY_FORM);

    CTavDoc* GetDocument() const;
    WORD GetViewKind() const { return m_viewKind; }

    void OnInitialUpdate() override;
    // Hints are MAKELONG(code, wParam); the base acts on UM_RESTORE_PLACEMENT and
    // UM_COLLECT_CHANGED.
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    // Empty: the plot views draw, the others show child windows.
    void OnDraw(CDC* pDC) override;

    virtual CString GetKeyName();
    virtual BOOL IsSizeLocked();
    virtual BOOL ConfirmErase();
    // Raises the size to at least an eighth of the screen's width and a sixth of its height.
    virtual void AdjustMinSize(POINT* size);
    virtual BOOL OnResolutionChanged();
    // Reads the placement record; a view's own override reads its records after it and then
    // calls RestorePlacement.
    virtual BOOL LoadViewState(CRecordArchive* ar);
    // Writes the type header (the view kind) and the placement record.
    virtual BOOL SaveViewState(CRecordArchive* ar);
    virtual BOOL WriteViewText(LPCTSTR path);
    // Repaints the view unless its frame is minimised.
    virtual void RefreshView();
    // (Re)registers the view as a collector of the document at its update rate.
    virtual void ApplyTiming();

    // (Re)registers the view as a collector at a rate of its own (a view whose rate lives in its
    // settings rather than in the placement record).
    void ApplyTimingAt(std::uint16_t rate, std::uint16_t unit);
    void RestorePlacement();
    void CaptureFramePlacement();
    void ToggleCollect();
    // A box from string ids (or a caption text) after pausing the document's collection.
    int ShowMessage(UINT textId, UINT captionId, UINT style);
    int ShowMessageText(UINT textId, LPCTSTR caption, UINT style);

    // Said before the first update of a window whose saved state is read right after it.
    void ExpectSavedState() { m_savedStateFollows = true; }
    bool SavedStateFollows() const { return m_savedStateFollows; }

    CViewPlacement m_placement;
    BOOL m_restoring = FALSE;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

    // The picture of the view's client area, with the view's text beside it, to the clipboard.
    void OnEditCopy();
    // The text a view puts on the clipboard beside its picture; none by default.
    virtual std::string ClipboardText();
    // Raises the size the frame opens at; the minimum size by default. A view that opens wider
    // than its minimum still lets Tile and Cascade make it smaller.
    virtual void AdjustOpeningSize(POINT* size);
    void OnUpdateDataCollection(CCmdUI* cmdUI);
    void OnResolutionHigh();
    void OnResolutionMedium();
    void OnResolutionLow();
    void OnUpdateResolutionHigh(CCmdUI* cmdUI);
    void OnUpdateResolutionMedium(CCmdUI* cmdUI);
    void OnUpdateResolutionLow(CCmdUI* cmdUI);
    void OnStartCollection();
    void OnUpdateStartCollection(CCmdUI* cmdUI);
    void OnStopCollection();
    void OnUpdateStopCollection(CCmdUI* cmdUI);

    const WORD m_viewKind;
    BOOL m_sizeLocked = FALSE;
    char m_keyName[16] = {};

private:
    bool m_savedStateFollows = false;
    CMDIChildWnd* GetFrame() const;
    void SetResolution(std::uint32_t resolution);
    void PlaceFrameFromProfile();
};
