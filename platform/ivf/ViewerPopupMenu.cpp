/*
 * Filters the GL widget's events: a right press runs prepare, the menu and, if an item was picked,
 * chosen, in that order.
 */
#include "ivf/ViewerPopupMenu.h"

#include "services/PopupMenuService.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

ViewerPopupMenu::ViewerPopupMenu(QWidget& glWidget, QMenu* menu, CIvfViewerPart::PopupPrepare prepare,
                                 CIvfViewerPart::PopupChosen chosen)
    : glWidget_(&glWidget), menu_(menu), prepare_(std::move(prepare)), chosen_(std::move(chosen))
{
    glWidget.installEventFilter(this);
}

ViewerPopupMenu::~ViewerPopupMenu()
{
    // Null when the GL widget was deleted first.
    if (glWidget_ != nullptr) {
        glWidget_->removeEventFilter(this);
    }
}

bool ViewerPopupMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer turns null when the menu's owner deletes it; right presses then pass on like
    // other events.
    if (event->type() != QEvent::MouseButtonPress || menu_ == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::RightButton) {
        return QObject::eventFilter(watched, event);
    }
    if (prepare_) {
        prepare_(*menu_);
    }
    const QAction* action = ExecPopupMenu(*menu_, press->globalPos());
    if (action != nullptr && chosen_) {
        chosen_(*action);
    }
    // Ends the press here, even when no item was picked, so the viewer does not act on it.
    return true;
}
