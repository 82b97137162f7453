#pragma once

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
};

// One control: its id, kind, initial text and rectangle in dialog units.
struct DialogItemTemplate {
    UINT id;
    DialogControlKind kind;
    const char* text;
    short x;
    short y;
    short cx;
    short cy;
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

// The program's dialog templates, installed once by the resources. The entries must outlive
// their use (static tables).
void SetDialogTemplates(const DialogTemplate* templates, std::size_t count);
// Null for an id without a template.
const DialogTemplate* FindDialogTemplate(UINT id);
