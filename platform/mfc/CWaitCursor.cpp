/*
 * Pushes Qt's wait cursor for a scope and pops it at the end, only when a QApplication existed at
 * construction.
 */
#include "mfc/CWaitCursor.h"

#include <QApplication>

CWaitCursor::CWaitCursor() : shown_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
{
    // Qt stacks override cursors, so nested objects each push one.
    if (shown_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

CWaitCursor::~CWaitCursor()
{
    if (shown_) {
        QApplication::restoreOverrideCursor();
    }
}
