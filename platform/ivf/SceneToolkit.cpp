#include "ivf/SceneToolkit.h"

#include <Inventor/Qt/SoQt.h>
#include <Inventor/SbTime.h>
#include <Inventor/SoDB.h>

#include <QApplication>

#include <cstdio>

namespace {

bool g_started = false;

} // namespace

bool StartSceneToolkit()
{
    if (g_started) {
        return true;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "scene toolkit: no application object to start on\n");
        return false;
    }
    // No top-level widget of its own: each viewer lives inside its view's window.
    SoQt::init(static_cast<QWidget*>(nullptr));
    // The database ticks its global real-time field twelve times a second for animated scenes;
    // no scene of ours is animated, and the ticks would wake the program while it waits.
    SoDB::setRealTimeInterval(SbTime::zero());
    g_started = true;
    return true;
}

bool IsSceneToolkitStarted()
{
    return g_started;
}

void StopSceneToolkit()
{
    if (g_started) {
        SoQt::done();
        g_started = false;
    }
}
