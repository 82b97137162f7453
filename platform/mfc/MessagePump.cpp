#include "mfc/MessagePump.h"

#include <QCoreApplication>

void PumpWaitingMessages()
{
    // A click reaches a dialog as a posted notification: one pass takes the click, the next one
    // its notification.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::processEvents();
    }
}
