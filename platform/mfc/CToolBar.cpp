#include "mfc/CToolBar.h"

#include "mfc/ActionCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CMenu.h"
#include "mfc/FrameResources.h"
#include "mfc/StringTable.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;


// A plain image for a button: the first letters of its tip on a light face.
QIcon ButtonImage(const QString& tip)
{
    QPixmap image(kButtonWidth, kButtonHeight);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QString letters;
    for (const QString& word : tip.split(' ', Qt::SkipEmptyParts)) {
        letters += word.at(0);
    }
    painter.drawText(image.rect(), Qt::AlignCenter, letters.left(2));
    return QIcon(image);
}

} // namespace

BOOL CToolBar::Create(CFrameWnd* frame, UINT id)
{
    if (frame == nullptr || frame->BarHost() == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    auto* bar = new QToolBar(frame->BarHost());
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(id));
    bar->setIconSize(QSize(kButtonWidth, kButtonHeight));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    frame->BarHost()->addToolBar(Qt::TopToolBarArea, bar);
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
    const HWND owner = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : nullptr;
    for (const UINT command : resource->buttons) {
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        const QStringList texts = QString::fromUtf8(LoadString(command).c_str()).split('\n');
        const QString tip = texts.value(1, texts.value(0));
        QAction* action = bar->addAction(ButtonImage(tip), tip);
        SetActionCommand(*action, command);
        action->setStatusTip(texts.value(0));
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
