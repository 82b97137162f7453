/*
 * Delivers the events already pending for the calling thread through Qt, then returns.
 */
#include "mfc/MessagePump.h"

#include <QCoreApplication>

void PumpWaitingMessages()
{
    QCoreApplication::processEvents();
}
