#pragma once

#include "mfc/ResourceRegistry.h"
#include "win32/WinTypes.h"

#include <cstddef>

// The kinds of control a dialog template can hold.
enum class DialogControlKind {
    Static,
    Edit,
    MultiLineEdit,
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    ComboBox,     // drop-down with an editable text
    DropDownList, // drop-down, choice only
    ListBox,
    GroupBox,
    VScrollBar,
    HScrollBar,
    Progress,
    Spin, // up-down arrows beside a buddy edit
};

// Styles of a control that change how it behaves.
constexpr DWORD WS_GROUP = 0x00020000;       // starts a group (of radio buttons)
constexpr DWORD UDS_SETBUDDYINT = 0x0002;    // a spin writes its position into its buddy
constexpr DWORD UDS_AUTOBUDDY = 0x0010;      // a spin's buddy is the control before it
constexpr DWORD SS_ICON = 0x0003;            // a static control showing the icon its text names by id
constexpr DWORD SS_SIMPLE = 0x000B;          // a static control of one plain line of text
constexpr DWORD SS_TYPEMASK = 0x001F;        // the field of a static control's style that holds its type
constexpr DWORD SS_NOTIFY = 0x0100;          // a static control takes mouse clicks
constexpr DWORD SS_SUNKEN = 0x1000;          // a static control with a sunken border
constexpr DWORD BS_RADIOBUTTON = 0x0004;     // a radio button that only the program checks
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009; // a radio button that a click checks in its group
constexpr DWORD BS_TYPEMASK = 0x000F;

// One control: its id, kind, initial text and rectangle in dialog units.
struct DialogItemTemplate {
    UINT id;
    DialogControlKind kind;
    const char* text;
    short x;
    short y;
    short cx;
    short cy;
    DWORD style = 0;
};

// A dialog: caption, size in dialog units, font and controls. Dialog units follow the font: four
// per average character width across, eight per character height down.
struct DialogTemplate {
    UINT id;
    const char* caption;
    short cx;
    short cy;
    const char* fontFace;
    short fontPoints;
    const DialogItemTemplate* items;
    std::size_t itemCount;
};

template <>
struct ResourceKindOf<DialogTemplate> {
    static constexpr ResourceKind kind = ResourceKind::Dialog;
};
