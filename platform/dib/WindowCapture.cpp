/*
 * Makes pictures from a window's own rendering or from a rectangle of the screen. A failed grab
 * arrives as a null image, which Dib::FromImage turns into a null pointer.
 */
#include "dib/DibApi.h"
#include "dib/WindowGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

std::unique_ptr<Dib> CopyWindowToDIB(QWidget* window, WORD area)
{
    return Dib::FromImage(GrabWindowArea(window, area));
}

// Taking the pointer by value is what frees the picture, as the parameter ends.
void DestroyDIB(std::unique_ptr<Dib> /*dib*/) {}

std::unique_ptr<Dib> CopyScreenToDIB(const RECT& screenRect)
{
    if (IsRectEmpty(screenRect) || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    const QRect rect(screenRect.left, screenRect.top, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top);
    // A rectangle across two screens goes to the one holding its centre.
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return nullptr;
    }
    // The grab counts from the screen's own corner: left 2000 on a screen starting at 1920 becomes
    // 80.
    const QPoint origin = rect.topLeft() - screen->geometry().topLeft();
    return Dib::FromImage(screen->grabWindow(0, origin.x(), origin.y(), rect.width(), rect.height()).toImage());
}

std::unique_ptr<Dib> CopyScreenToBitmap(const RECT& screenRect)
{
    return CopyScreenToDIB(screenRect);
}
