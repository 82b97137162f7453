/*
 * Builds a Qt toolbar in a frame's main window from a resource of command ids. Create makes and
 * docks the bar, then LoadToolBar adds the buttons, tagging each with its command. Clicks go to
 * the parent window, and OnUpdateCmdUI reads the same tags to let the target set the button
 * states.
 */
#include "mfc/CToolBar.h"

#include "mfc/ActionCmdUI.h"
#include "mfc/ButtonIconEngine.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CMenu.h"
#include "mfc/FrameResources.h"
#include "mfc/StringTable.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace {

// The button's picture from the command's image resource, else the first letters of its tip.
QIcon ButtonImage(UINT command, const QString& tip)
{
    const ButtonImageResource* resource = FindResource<ButtonImageResource>(command);
    return ButtonIconEngine::Icon(resource != nullptr ? QString::fromUtf8(resource->path) : QString(), tip);
}

} // namespace

BOOL CToolBar::Create(CFrameWnd* frame, UINT id)
{
    if (frame == nullptr || frame->BarHost() == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    auto* bar = new QToolBar(frame->BarHost());
    // Qt's saved window layouts identify toolbars by object name, so each bar of a frame needs its
    // own id; id 5 gives "ToolBar5".
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(id));
    bar->setIconSize(QSize(ButtonIconEngine::kGridWidth, ButtonIconEngine::kGridHeight));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    frame->BarHost()->addToolBar(Qt::TopToolBarArea, bar);
    // The platform's toolbars show their tips also while their window is not the active one.
    bar->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    // Shows with its frame, also when the frame already shows.
    bar->show();
    return CreateWindowHandle(bar, frame, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const ToolBarResource* resource = FindResource<ToolBarResource>(resourceId);
    QToolBar* bar = ToolBar();
    if (resource == nullptr || bar == nullptr) {
        return FALSE;
    }
    // The click handler keeps this handle by value and so never touches the CToolBar object.
    const HWND owner = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : nullptr;
    for (const UINT command : resource->buttons) {
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        const QStringList texts = QString::fromUtf8(LoadString(command).c_str()).split('\n');
        // A string of "Open a file", a line break and "Open" gives the tip "Open" and the prompt
        // "Open a file". Without a line break, the whole string serves as both.
        const QString tip = texts.value(1, texts.value(0));
        QAction* action = bar->addAction(ButtonImage(command, tip), tip);
        SetActionCommand(*action, command);
        // This has to follow SetActionCommand, which sets a status tip of its own.
        action->setStatusTip(texts.value(0));
        // With the bar as context, the connection ends when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, bar,
                         [owner, command] { ::SendMessage(owner, WM_COMMAND, command, 0); });
    }
    return TRUE;
}

void CToolBar::OnUpdateCmdUI(CCmdTarget& target)
{
    QToolBar* bar = ToolBar();
    if (bar == nullptr) {
        return;
    }
    for (QAction* action : bar->actions()) {
        // Separators read as command 0 and are skipped.
        if (const UINT command = CommandOfAction(action)) {
            ActionCmdUI state(command, *action);
            state.DoUpdate(&target, TRUE);
        }
    }
}

QToolBar* CToolBar::ToolBar() const
{
    return qobject_cast<QToolBar*>(Widget());
}
