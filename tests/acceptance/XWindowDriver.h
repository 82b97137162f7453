#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Drives another process's windows on the X server of DISPLAY as a person and a window manager
// would: lists its top-level windows with their titles, gives one the keyboard focus and types
// into it, asks one to close. Key events are sent to the window with their modifiers, which Qt
// honours for events it did not read from the keyboard itself.
class XWindowDriver {
public:
    static constexpr xcb_keysym_t kReturn = 0xff0d;
    static constexpr xcb_keysym_t kEscape = 0xff1b;
    static constexpr std::uint16_t kAlt = XCB_MOD_MASK_1;
    static constexpr std::uint16_t kControl = XCB_MOD_MASK_CONTROL;

    struct TopLevel {
        xcb_window_t id;
        std::string title;
        bool dialog;
    };

    XWindowDriver();
    ~XWindowDriver();
    XWindowDriver(const XWindowDriver&) = delete;
    XWindowDriver& operator=(const XWindowDriver&) = delete;

    bool Connected() const { return connection_ != nullptr; }
    // The top-level windows shown now.
    std::vector<TopLevel> Shown();
    bool IsShown(xcb_window_t window);
    // Focuses the window, then presses and releases the key (a Latin-1 letter or one of the
    // constants above) with the modifiers held.
    void Type(xcb_window_t window, xcb_keysym_t key, std::uint16_t modifiers = 0);
    // What a window manager sends when a person clicks the window's close button.
    void Close(xcb_window_t window);
    // Lays a window of our own over the whole screen and takes it away again, as a menu or
    // another program's window does: every window under it is exposed and redraws.
    void CoverAndUncover();
    // Some client holds the clipboard.
    bool ClipboardOwned();

private:
    xcb_atom_t Atom(const char* name);
    std::string Title(xcb_window_t window);
    bool IsDialog(xcb_window_t window);
    xcb_keycode_t KeycodeOf(xcb_keysym_t key);
    void SendKey(xcb_window_t window, std::uint8_t type, xcb_keycode_t code, std::uint16_t modifiers);
    // Drops the replies nobody waits for (errors of requests on windows just gone).
    void Flush();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};
