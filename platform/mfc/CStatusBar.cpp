/*
 * Puts a Qt status bar into a frame's main window and keeps a list pairing each label with a
 * command id. Create has to succeed before SetIndicators, which fills the list once; text and
 * width are then set by index. At idle, OnUpdateCmdUI wraps the panes that have a command in a
 * PaneCmdUI, so what a handler sets lands on the label.
 */
#include "mfc/CStatusBar.h"

#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {

constexpr const char* kIdleMessage = "Ready";
// Room around a pane's text, as the bar's panes have.
constexpr int kPaneMargin = 8;

// A pane's text as its update handler leaves it; a disabled pane shows no text.
class PaneCmdUI final : public CCmdUI {
public:
    PaneCmdUI(UINT id, QLabel& label) : CCmdUI(id), label_(label) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // Hiding leaves the label's text in place, so enabling the pane again shows it without a
        // new SetText.
        label_.setVisible(on != FALSE);
    }
    void SetText(LPCTSTR text) override
    {
        CCmdUI::SetText(text);
        label_.setText(QString::fromUtf8(text != nullptr ? text : ""));
    }

private:
    QLabel& label_;
};

} // namespace

BOOL CStatusBar::Create(CFrameWnd* frame, UINT id)
{
    if (frame == nullptr || frame->BarHost() == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    auto* bar = new QStatusBar;
    // The main window takes ownership of the bar and discards any earlier one.
    frame->BarHost()->setStatusBar(bar);
    return CreateWindowHandle(bar, frame, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    auto* bar = qobject_cast<QStatusBar*>(Widget());
    if (bar == nullptr || count < 1 || !panes_.empty()) {
        return FALSE;
    }
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        // Pane 0 stretches over the room left by the others. Qt covers it while a temporary
        // message shows, but permanent widgets stay visible.
        if (i == 0) {
            label->setText(kIdleMessage);
            bar->addWidget(label, 1);
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            bar->addPermanentWidget(label);
        }
        panes_.push_back({ids[i], label});
    }
    return TRUE;
}

QLabel* CStatusBar::Label(int index) const
{
    return index >= 0 && index < GetPaneCount() ? panes_[index].label.data() : nullptr;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT /*style*/, int width)
{
    QLabel* label = Label(index);
    if (label == nullptr) {
        return;
    }
    panes_[index].id = id;
    // Pane 0 takes the new id but keeps its stretch. For the others, a width of 40 makes a label
    // 48 pixels wide.
    if (index > 0) {
        label->setFixedWidth(width + kPaneMargin);
    }
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL /*update*/)
{
    QLabel* label = Label(index);
    if (label == nullptr) {
        return FALSE;
    }
    label->setText(QString::fromUtf8(text != nullptr ? text : ""));
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    const QLabel* label = Label(index);
    return label != nullptr ? label->text().toStdString() : CString();
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget& target)
{
    for (const Pane& pane : panes_) {
        // Panes with id 0 have no command to ask for, and a label may have gone with its window.
        if (pane.id != ID_SEPARATOR && pane.label != nullptr) {
            PaneCmdUI state(pane.id, *pane.label);
            state.DoUpdate(&target, FALSE);
        }
    }
}
