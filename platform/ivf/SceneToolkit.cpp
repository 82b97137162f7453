#include "ivf/SceneToolkit.h"

#include <Inventor/Qt/SoQt.h>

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
