/*
 * Looks at and acts on the windows of an X server through an XCB connection of its own. The
 * constructor sets the connection and the root window that the other methods share; without a
 * server the connection stays null, and listing, typing, closing, covering and the clipboard query
 * return at once. Questions wait for their reply, whereas actions are only queued, so the methods
 * that act end in Flush to send them. Flush also empties the event queue.
 */
#include "acceptance/XWindowDriver.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB allocates replies with malloc and leaves freeing them to the caller. A request that failed
// gives a null pointer, which the callers test before reading.
template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

XWindowDriver::XWindowDriver()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect returns an object even when it fails, and that object has to be released
        // too. The member stays null, which is what Connected reports.
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    // The root of the first screen; windows on other screens are not listed.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XWindowDriver::~XWindowDriver()
{
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

xcb_atom_t XWindowDriver::Atom(const char* name)
{
    // The 0 asks the server to create the name if it does not exist yet, so XCB_ATOM_NONE comes
    // back only when the request itself fails.
    const auto reply = Owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::string(name).size()), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string XWindowDriver::Title(xcb_window_t window)
{
    // The length is counted in units of four bytes, so up to 4096 bytes of title are fetched. A
    // window without the property yields an empty string.
    const auto reply = Owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, Atom("_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply) {
        return {};
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The value is not null-terminated, so its end comes from the reported length.
    return std::string(text, text + xcb_get_property_value_length(reply.get()));
}

bool XWindowDriver::IsDialog(xcb_window_t window)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 32),
        nullptr));
    if (!reply) {
        return false;
    }
    const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four, so 8 bytes are two types. A window may name
    // several; one of them being the dialog type is enough.
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(types, types + count, Atom("_NET_WM_WINDOW_TYPE_DIALOG")) != types + count;
}

bool XWindowDriver::IsShown(xcb_window_t window)
{
    const auto reply = Owned(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // Viewable means that the window and its ancestors are mapped. Windows with override_redirect,
    // such as popup menus and tips, bypass the window manager and are left out. A window that has
    // gone gives no reply and counts as not shown.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE && !reply->override_redirect;
}

std::vector<XWindowDriver::TopLevel> XWindowDriver::Shown()
{
    std::vector<TopLevel> shown;
    if (connection_ == nullptr) {
        return shown;
    }
    const auto tree = Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
        return shown;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // A window can vanish between the tree query and this question; it then fails the test and
        // is skipped.
        if (IsShown(children[i])) {
            shown.push_back({children[i], Title(children[i]), IsDialog(children[i])});
        }
    }
    Flush();
    return shown;
}

xcb_keycode_t XWindowDriver::KeycodeOf(xcb_keysym_t key)
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    // X keycodes lie between 8 and 255, so the count is at most 248 and fits a byte.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const auto mapping = Owned(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr));
    if (!mapping) {
        return 0;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        // The table is flat, with perCode entries for each keycode, and only the first, the
        // unshifted one, is compared. Letters are therefore found by their lower-case keysym. With
        // 7 entries per code, the third code starts at entry 14.
        if (keysyms[code * perCode] == key) {
            return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
    }
    // No key has keycode 0, so it can stand for "not found".
    return 0;
}

void XWindowDriver::SendKey(xcb_window_t window, std::uint8_t type, xcb_keycode_t code, std::uint16_t modifiers)
{
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = code;
    event.time = XCB_CURRENT_TIME;
    event.root = root_;
    event.event = window;
    event.child = XCB_NONE;
    event.state = modifiers;
    event.same_screen = 1;
    // Goes to the clients that selected key events on this window, and the 0 keeps it from passing
    // up to parent windows. The server marks it as a sent event.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&event));
}

void XWindowDriver::Type(xcb_window_t window, xcb_keysym_t key, std::uint16_t modifiers)
{
    if (connection_ == nullptr) {
        return;
    }
    const xcb_keycode_t code = KeycodeOf(key);
    // Focus is requested ahead of the keys, and the server handles one connection's requests in
    // order. The parent constant says where focus falls back to if the window disappears.
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    SendKey(window, XCB_KEY_PRESS, code, modifiers);
    SendKey(window, XCB_KEY_RELEASE, code, modifiers);
    Flush();
}

void XWindowDriver::Close(xcb_window_t window)
{
    if (connection_ == nullptr) {
        return;
    }
    // This is the ICCCM way to ask for a close: the program receives a message and decides itself,
    // so it may put up a question first. The call does not wait for the window to go.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    Flush();
}

void XWindowDriver::CoverAndUncover()
{
    if (connection_ == nullptr) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t cover = xcb_generate_id(connection_);
    // XCB reads these values in the order of the mask's bits, lowest first: the background pixel
    // comes before override_redirect. The latter keeps the window manager from framing or moving
    // the cover.
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, cover, root_, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    // Mapping and destroying are carried out in this order by the server, with no wait between
    // them.
    xcb_map_window(connection_, cover);
    xcb_destroy_window(connection_, cover);
    Flush();
}

bool XWindowDriver::ClipboardOwned()
{
    if (connection_ == nullptr) {
        return false;
    }
    const auto reply = Owned(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, Atom("CLIPBOARD")), nullptr));
    return reply && reply->owner != XCB_NONE;
}

void XWindowDriver::Flush()
{
    xcb_flush(connection_);
    // Polling does not block, and the loop ends when the queue is empty. Events come from malloc,
    // and unread ones would pile up for as long as the connection lives.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        std::free(event);
    }
}
