/*
 * Answers a few Win32 metric indices from Qt's primary screen and widget style, asked afresh at
 * each call; an index it does not handle gives 0.
 */
#include "mfc/SystemMetrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int GetSystemMetrics(int index)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Before a GUI application exists there is no screen either, so the style is not asked for
    // then.
    if (screen == nullptr) {
        return 0;
    }
    switch (index) {
    case SM_CXSCREEN:
        return screen->geometry().width();
    case SM_CYSCREEN:
        return screen->geometry().height();
    // The available area leaves out what the desktop reserves, such as panels.
    case SM_CXFULLSCREEN:
        return screen->availableGeometry().width();
    case SM_CYFULLSCREEN:
        return screen->availableGeometry().height();
    case SM_CXVSCROLL:
        return QApplication::style() != nullptr ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    default:
        return 0;
    }
}
