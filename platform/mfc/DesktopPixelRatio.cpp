/*
 * Works out how far the desktop wants the program scaled. OfThisDesktop gathers two environment
 * texts and the X screen's dpi into the struct; Asked combines them, and Whole and AsksToScale
 * each judge that product. Inputs that are absent or unreadable fall back to the neutral factor 1
 * or 96 dpi.
 */
#include "mfc/DesktopPixelRatio.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

constexpr double kNormalDpi = 96.0;
constexpr double kMillimetresPerInch = 25.4;

std::string Environment(const char* name)
{
    // An unset variable gives a null pointer, from which a std::string must not be built; it
    // counts as empty.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A positive number, or 1 when the text holds none.
double FactorIn(const std::string& text)
{
    char* end = nullptr;
    const double factor = std::strtod(text.c_str(), &end);
    // Zero, negative, infinite and nan factors all become 1. Text after the number is ignored.
    return end != text.c_str() && std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}

// The first screen's factor of "1.5;2" or "DP-1=1.5;HDMI-1=2".
double FirstScreenFactor(const std::string& factors)
{
    // Without a semicolon find gives npos and substr takes the whole text. "DP-1=1.5;HDMI-1=2" is
    // cut to "DP-1=1.5" and then to "1.5".
    const std::string first = factors.substr(0, factors.find(';'));
    const auto equals = first.find('=');
    return FactorIn(equals == std::string::npos ? first : first.substr(equals + 1));
}

bool OnX()
{
    const std::string platform = Environment("QT_QPA_PLATFORM");
    // An unnamed platform counts as X when DISPLAY is set. Only the start is compared, so "xcb"
    // followed by options passes too.
    return !Environment("DISPLAY").empty() && (platform.empty() || platform.rfind("xcb", 0) == 0);
}

// The desktop's text resolution (Xft.dpi in the root window's resources), which Qt prefers to the
// screen's own.
double ResourceDpi(xcb_connection_t* connection, const xcb_screen_t& screen)
{
    // The length is in units of four bytes, so up to 256 KiB of resources are read.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, screen.root, XCB_ATOM_RESOURCE_MANAGER,
                                                              XCB_ATOM_STRING, 0, 1u << 16);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), std::free);
    if (reply == nullptr) {
        return 0.0;
    }
    // The property's value has no terminating null, so its length must be passed.
    const std::string resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    static const std::string kKey = "Xft.dpi:";
    std::istringstream lines(resources);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kKey, 0) == 0) {
            // strtod skips the blanks after the colon. The first matching line decides, and 0
            // tells the caller that there is no usable entry.
            return std::strtod(line.c_str() + kKey.size(), nullptr);
        }
    }
    return 0.0;
}

double XScreenDpi()
{
    if (!OnX()) {
        return kNormalDpi;
    }
    int number = 0;
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the object is disconnected on every path.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &number),
                                                                                 xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return kNormalDpi;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Steps on to the screen number that DISPLAY names; rem reaches 0 if there is no such screen.
    for (; screens.rem > 0 && number > 0; --number) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return kNormalDpi;
    }
    const xcb_screen_t& screen = *screens.data;
    const double resource = ResourceDpi(connection.get(), screen);
    if (resource > 0.0) {
        return resource;
    }
    // 1920 pixels on 508 mm give 1920 * 25.4 / 508 = 96 dpi. A width of 0 mm would divide by zero.
    return screen.width_in_millimeters > 0
               ? screen.width_in_pixels * kMillimetresPerInch / screen.width_in_millimeters
               : kNormalDpi;
}

} // namespace

DesktopPixelRatio DesktopPixelRatio::OfThisDesktop()
{
    return DesktopPixelRatio{Environment("QT_SCALE_FACTOR"), Environment("QT_SCREEN_SCALE_FACTORS"), XScreenDpi()};
}

double DesktopPixelRatio::Asked() const
{
    // 143.9 dpi rounds to 144 and gives 1.5; with a scaleFactor of 2 the result is 3. Given screen
    // factors replace the dpi altogether.
    const double screen = screenScaleFactors.empty() ? std::round(screenDpi) / kNormalDpi : FirstScreenFactor(screenScaleFactors);
    return FactorIn(scaleFactor) * screen;
}

int DesktopPixelRatio::Whole() const
{
    // 1.5 gives 2, 1.49 gives 1, and 0.4 would give 0 but is raised to 1.
    return std::max(1, static_cast<int>(std::floor(Asked() + 0.5)));
}

bool DesktopPixelRatio::AsksToScale() const
{
    // The threshold is 6 dpi of 96: 102 dpi (1.0625) asks to scale and 101 does not. Shrinking
    // counts as well, from 90 dpi down.
    return std::abs(Asked() - 1.0) >= 0.0625;
}
