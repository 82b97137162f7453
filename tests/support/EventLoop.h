#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Runs the Qt event loop for ms milliseconds.
inline void RunEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the Qt event loop until done() holds or boundMs milliseconds have passed; answers done().
// The bound only keeps a broken test from hanging, so it can be generous.
template <typename Condition>
bool RunEventLoopUntil(Condition done, int boundMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < boundMs) {
        RunEventLoopFor(5);
    }
    return done();
}
