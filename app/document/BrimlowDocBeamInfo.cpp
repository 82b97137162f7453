/*
 * Shows a notice box that stays open beside the main window and remembers its place in the
 * application profile. ShowBeamInfo makes the box on first need, or just records the string id
 * while notices are off, and then swaps in the new text. CloseBeamInfo stores the window
 * rectangle, from which the next box is created.
 */
#include "document/BrimlowDoc.h"

#include "document/dialogs/BeamInfoDlg.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/StringTable.h"
#include "services/MessageBoxService.h"

#include <cstdio>

namespace {

constexpr const char* kProfileSection = "QUORVANEKELVORY";
constexpr const char* kPlacementEntry = "GLIMSTER";

// The stored window rectangle of the box; empty unless all four numbers are there.
RECT StoredPlacement()
{
    RECT placement{0, 0, 0, 0};
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return placement;
    }
    const CString text = app->GetProfileString(kProfileSection, kPlacementEntry, "0,0,0,0");
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) == 4) {
        placement = RECT{left, top, right, bottom};
    }
    return placement;
}

void StorePlacement(const RECT& rect)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    app->WriteProfileString(kProfileSection, kPlacementEntry, text);
}

} // namespace

void CBrimlow32Doc::ShowBeamInfo(UINT stringId)
{
    // A box whose window is already gone is dropped, so the code below makes a new one instead of
    // updating a missing window.
    if (m_beamInfo && m_beamInfo->GetSafeHwnd() == nullptr) {
        m_beamInfo.reset();
    }
    if (!m_beamInfo) {
        if (!GetNoticesEnabled()) {
            m_beamInfoNotice = stringId;
            return;
        }
        // Without this reset, an id recorded while notices were off would equal stringId at the
        // comparison below, and the new box would stay without its text.
        m_beamInfoNotice = 0;
        auto dialog = std::make_unique<CBeamInfoDlg>();
        CWnd* main = GetMainWnd();
        RECT area{0, 0, 0, 0};
        if (main != nullptr) {
            main->GetClientRect(&area);
        }
        // A box that could not be made is not kept: the next notice tries again.
        if (!dialog->Create(main, StoredPlacement(), area)) {
            ShowMessageBox("Unable to create Glimster dialog!", "Error", MB_ICONEXCLAMATION);
            return;
        }
        m_beamInfo = std::move(dialog);
    }
    if (stringId != m_beamInfoNotice) {
        m_beamInfo->m_text = LoadString(stringId);
        m_beamInfo->UpdateData(FALSE);
        m_beamInfoNotice = stringId;
    }
}

void CBrimlow32Doc::CloseBeamInfo()
{
    if (!m_beamInfo) {
        return;
    }
    // The rectangle can be read only while the window exists, so it is stored before
    // DestroyWindow.
    if (m_beamInfo->GetSafeHwnd() != nullptr) {
        RECT rect{};
        m_beamInfo->GetWindowRect(&rect);
        StorePlacement(rect);
        m_beamInfo->DestroyWindow();
    }
    m_beamInfo.reset();
}
