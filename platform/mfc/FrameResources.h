#pragma once

#include "mfc/ResourceRegistry.h"
#include "win32/WinTypes.h"

#include <cstddef>
#include <vector>

// The resources a frame builds its bars from, each under its resource id in the registry.

// A menu item: a command (id and text, "\t" before the key text), a separator (id 0, no text) or a
// popup (text and items).
struct MenuItemResource {
    UINT id;
    const char* text;
    std::vector<MenuItemResource> popup;

    bool IsSeparator() const { return id == 0 && text == nullptr; }
    bool IsPopup() const { return !popup.empty(); }
};

inline MenuItemResource MenuCommand(UINT id, const char* text)
{
    return {id, text, {}};
}

inline MenuItemResource MenuSeparator()
{
    return {0, nullptr, {}};
}

inline MenuItemResource MenuPopup(const char* text, std::vector<MenuItemResource> items)
{
    return {0, text, std::move(items)};
}

// A menu bar: its top-level popups in order.
struct MenuResource {
    UINT id;
    std::vector<MenuItemResource> popups;
};

// A key bound to a command; the key in the portable text form ("Ctrl+C", "Shift+F1", "Ins").
struct AcceleratorEntry {
    const char* key;
    UINT command;
};

struct AcceleratorResource {
    UINT id;
    std::vector<AcceleratorEntry> entries;
};

// A toolbar's buttons by command id; 0 is a separator. The button's tool tip and status prompt
// come from the string of its command ("prompt\ntip").
struct ToolBarResource {
    UINT id;
    std::vector<UINT> buttons;
};

// The picture of a command's toolbar button: a Qt resource path of an SVG drawn on the button's
// 16 x 15 grid, so that it renders crisp at that size and at every whole multiple of it.
struct ButtonImageResource {
    UINT id;
    const char* path;
};

// An icon: a Qt resource path of an SVG. The main window shows the one of its own resource id.
struct IconResource {
    UINT id;
    const char* path;
};

template <>
struct ResourceKindOf<MenuResource> {
    static constexpr ResourceKind kind = ResourceKind::Menu;
};

template <>
struct ResourceKindOf<AcceleratorResource> {
    static constexpr ResourceKind kind = ResourceKind::Accelerator;
};

template <>
struct ResourceKindOf<ToolBarResource> {
    static constexpr ResourceKind kind = ResourceKind::Toolbar;
};

template <>
struct ResourceKindOf<ButtonImageResource> {
    static constexpr ResourceKind kind = ResourceKind::ButtonImage;
};

template <>
struct ResourceKindOf<IconResource> {
    static constexpr ResourceKind kind = ResourceKind::Icon;
};
