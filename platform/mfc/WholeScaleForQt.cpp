/*
 * Sets Qt's scaling attributes and environment variables, saving each variable's former value for
 * the destructor. Qt reads them as the application object is made, so this must exist before that
 * and last until it is done.
 */
#include "mfc/WholeScaleForQt.h"

#include <QCoreApplication>

#include <cstdlib>

WholeScaleForQt::WholeScaleForQt(const DesktopPixelRatio& desktop)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    Set("QT_SCALE_FACTOR", std::to_string(desktop.Whole()).c_str());
    // Factors set per screen would multiply with the whole one.
    Set("QT_SCREEN_SCALE_FACTORS", nullptr);
    // The screen's dpi, taken as 96, gives Qt no factor of its own and lays points out at 96 dpi.
    if (desktop.AsksToScale()) {
        Set("QT_FONT_DPI", "96");
    }
}

WholeScaleForQt::~WholeScaleForQt()
{
    for (const auto& [name, value] : saved_) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

void WholeScaleForQt::Set(const char* name, const char* value)
{
    const char* before = std::getenv(name);
    // Copied before setenv, which may invalidate the pointer from getenv. nullopt marks a variable
    // that was absent, to be unset again rather than left empty.
    saved_.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}
