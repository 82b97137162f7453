#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the event loop (posts, timers) for the given time.
inline void RunEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
