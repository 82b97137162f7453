#include "dib/WindowGrab.h"

#include "dib/DibApi.h"

#include <QGLWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QRegion>

namespace {

// The client area in the widget's coordinates: a main window without its menu bar, a subwindow
// without its title bar and border, anything else whole.
QRect ClientRect(QWidget* window)
{
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QRect rect = main->rect();
        const QWidget* menu = main->menuWidget();
        if (menu != nullptr && menu->isVisible()) {
            rect.setTop(menu->geometry().bottom() + 1);
        }
        return rect;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
        if (sub->widget() != nullptr) {
            return sub->widget()->geometry();
        }
    }
    return window->rect();
}

// The part of a child of the window that shows, in the window's coordinates: inside every widget
// on the way up, less the siblings stacked above each of them (another MDI window in front).
QRegion ShownRegion(QWidget* child, QWidget* window)
{
    QRegion shown(QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
    for (QWidget* widget = child; widget != window && !shown.isEmpty(); widget = widget->parentWidget()) {
        const QWidget* parent = widget->parentWidget();
        const QPoint parentAt = parent->mapTo(window, QPoint(0, 0));
        shown &= QRect(parentAt, parent->size());
        const QObjectList& siblings = parent->children();
        for (int i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
            if (sibling != nullptr && sibling->isVisible() && !sibling->isWindow()) {
                shown -= sibling->geometry().translated(parentAt);
            }
        }
    }
    return shown;
}

void DrawOpenGlChildren(QWidget* window, const QRect& area, QImage& picture)
{
    QPainter painter(&picture);
    for (QGLWidget* child : window->findChildren<QGLWidget*>()) {
        if (!child->isVisible()) {
            continue;
        }
        const QRegion shown = ShownRegion(child, window).translated(-area.topLeft());
        if (shown.isEmpty()) {
            continue;
        }
        // The frame buffer holds device pixels; the picture is laid out in logical ones.
        const QPoint at = child->mapTo(window, QPoint(0, 0)) - area.topLeft();
        painter.setClipRegion(shown);
        painter.drawImage(QRect(at, child->size()), child->grabFrameBuffer());
    }
}

} // namespace

QImage GrabWindowArea(QWidget* window, WORD area)
{
    if (window == nullptr || (area != PW_WINDOW && area != PW_CLIENT)) {
        return QImage();
    }
    const QRect rect = area == PW_CLIENT ? ClientRect(window) : window->rect();
    if (rect.isEmpty()) {
        return QImage();
    }
    QImage picture = window->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    if (!picture.isNull()) {
        DrawOpenGlChildren(window, rect, picture);
    }
    return picture;
}
