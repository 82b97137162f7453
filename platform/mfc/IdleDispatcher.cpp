/*
 * Runs the application's idle work from the event loop's aboutToBlock signal. The application-wide
 * event filter arms idle_ and resets count_ whenever an event ends idleness, and AboutToBlock
 * spends that state by calling OnIdle.
 */
#include "mfc/IdleDispatcher.h"

#include "mfc/CWinApp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {

// Repaints and their bookkeeping do not end idleness, as on the original platform.
bool EndsIdleness(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::DeferredDelete:
        return false;
    default:
        return true;
    }
}

} // namespace

IdleDispatcher::IdleDispatcher(CWinApp& app) : app_(app)
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &IdleDispatcher::AboutToBlock);
}

IdleDispatcher::~IdleDispatcher()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool IdleDispatcher::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // Events delivered while OnIdle runs do not re-arm it; otherwise idle work that sends events
    // could keep itself going without end.
    if (!inIdle_ && EndsIdleness(event)) {
        idle_ = true;
        count_ = 0;
    }
    return false;
}

void IdleDispatcher::AboutToBlock()
{
    if (inIdle_ || QThread::currentThread()->loopLevel() != topLevel_) {
        return;
    }
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    inIdle_ = true;
    // Pending events break the loop with idle_ still set. If they are only repaints, the next
    // round goes on from the count reached; others restart it at 0.
    while (idle_ && !dispatcher->hasPendingEvents()) {
        if (!app_.OnIdle(count_++)) {
            idle_ = false;
        }
    }
    inIdle_ = false;
}
