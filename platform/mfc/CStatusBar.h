#pragma once

#include "mfc/CFrameWnd.h"

#include <QLabel>
#include <QPointer>
#include <vector>

constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_CAPS = 0xE041;
constexpr UINT ID_INDICATOR_NUM = 0xE042;
constexpr UINT ID_INDICATOR_SCRL = 0xE043;
constexpr UINT SBPS_NORMAL = 0x0000;

// The status bar of a frame: pane 0 is the message pane ("Ready", or the prompt of the command
// under the pointer); further panes show the texts set on them. A pane with a command id also
// takes the text its update handler gives at idle; without a handler it keeps its text. Panes
// whose widgets went with their window take no text.
class CStatusBar : public CWnd {
public:
    BOOL Create(CFrameWnd* frame, UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);
    // Width in pixels of the pane's text.
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    int GetPaneCount() const { return static_cast<int>(panes_.size()); }
    void OnUpdateCmdUI(CCmdTarget& target);

private:
    struct Pane {
        UINT id;
        QPointer<QLabel> label;
    };
    // The pane's widget, or null when there is no such pane or it is gone.
    QLabel* Label(int index) const;

    std::vector<Pane> panes_;
};
