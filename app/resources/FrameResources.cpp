/*
 * Describes the menus, shortcut keys, toolbars and icon of the program's windows as tables and
 * registers them. Small functions build the popups, TemplateMenu puts them into a full menu bar,
 * and kMenus collects the bars. The tables are keyed by the same IDR_ ids, which is what joins a
 * menu, its keys and its toolbar into one set. A command id shared by a menu entry, a key and a
 * button makes them the same command.
 */
#include "resources/FrameResources.h"

#include "mfc/FrameResources.h"
#include "resources/ButtonImages.h"
#include "resources/CommandIds.h"

#include <iterator>

namespace {

// Every template menu keeps its popups in one order: "&Options" is the fourth (the views take it
// as their context menu) and "Data &Collection" the fifth (the document finds "&Units" there).
MenuItemResource FilePopup()
{
    // The text after \t is display only; the key itself works through kKeys, so a changed shortcut
    // has to be changed in both places. "Recent File" is the placeholder that the MFC recent-file
    // list replaces with real names.
    return MenuPopup("&File", {
        MenuCommand(ID_FILE_NEW, "&New\tCtrl+N"),
        MenuCommand(ID_FILE_OPEN, "&Open...\tCtrl+O"),
        MenuCommand(ID_FILE_SAVE, "&Save\tCtrl+S"),
        MenuCommand(ID_FILE_SAVE_AS, "Save &As..."),
        MenuSeparator(),
        MenuCommand(ID_FILE_PRINT, "&Print...\tCtrl+P"),
        MenuCommand(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
        MenuSeparator(),
        MenuPopup("Pre&ferences", {
            MenuPopup("On &Power Up", {
                MenuCommand(ID_PREF_LOAD, "&Load Previous Setup"),
                MenuCommand(ID_PREF_GLOBALCOLLECT, "&Global Collect On"),
                MenuCommand(ID_PREF_LOGO, "&Background Logo"),
            }),
            MenuPopup("On &Exit", {
                MenuCommand(ID_PREF_SAVE, "&Save Setup"),
                MenuCommand(ID_PREF_PROMPT, "&Prompt"),
            }),
            MenuCommand(ID_TIMED_BACKUP, "Timed &Backup..."),
        }),
        MenuSeparator(),
        MenuCommand(ID_FILE_MRU_FILE1, "Recent File"),
        MenuSeparator(),
        MenuCommand(ID_APP_EXIT, "E&xit"),
    });
}

// Holds a single command but must remain a popup: it fills the second place, and without it
// "&Options" would move from fourth to third.
MenuItemResource EditPopup()
{
    return MenuPopup("&Edit", {MenuCommand(ID_EDIT_COPY, "&Copy\tCtrl+C")});
}

// The entries are appended in display order, so the local toolbar entry lands between the main
// toolbar and the status bar. Pass true just for templates that have a row of their own in
// kToolBars; otherwise the menu would offer a toolbar that does not exist.
MenuItemResource ViewPopup(bool localToolbar)
{
    MenuItemResource popup = MenuPopup("&View", {MenuCommand(ID_VIEW_TOOLBAR, "Main &Toolbar")});
    if (localToolbar) {
        popup.popup.push_back(MenuCommand(ID_LOCAL_TOOLBAR, "&Local Toolbar"));
    }
    popup.popup.push_back(MenuCommand(ID_VIEW_STATUS_BAR, "&Status Bar"));
    return popup;
}

// Counted from zero and with separators, "&Units" stands at position 16, so an entry added above
// it shifts it for code that goes by position.
MenuItemResource DataCollectionPopup()
{
    return MenuPopup("Data &Collection", {
        MenuCommand(ID_ACQUIRE_SCAN_DATA, "Ac&quire Scan Data\tCtrl+G"),
        MenuCommand(ID_AUTO_GAIN, "&Auto Gain\tCtrl+A"),
        MenuSeparator(),
        MenuCommand(ID_ACQUIRE_3D_DATA, "Acquire &3D Data"),
        MenuCommand(ID_3D_AZIMUTH_SCANS, "3D A&zimuth Scans..."),
        MenuCommand(ID_REPLAY_3D_DATA, "Repla&y 3D Data..."),
        MenuCommand(ID_CROSS_SECTIONS, "&Computed Cross Sections..."),
        MenuSeparator(),
        MenuCommand(ID_SINGLE_AXIS, "&Single Axis"),
        MenuCommand(ID_PERPENDICULAR_AXES, "&Perpendicular Axes"),
        MenuSeparator(),
        MenuCommand(ID_MFD_MODE, "M&FD Mode"),
        MenuCommand(ID_INTEGRAL_PARAMETERS, "&Integral Parameters..."),
        MenuCommand(ID_SENSITIVITY, "&Sensitivity..."),
        MenuCommand(ID_PHI, "&Phi..."),
        MenuCommand(ID_REFERENCE_POWER, "&Reference Power..."),
        MenuPopup("&Units", {
            MenuCommand(ID_UNITS_RELATIVE, "&Relative (%)"),
            MenuCommand(ID_UNITS_COUNTS, "&Counts"),
            MenuCommand(ID_UNITS_INTENSITY, "&Intensity (W/sr)"),
        }),
        MenuSeparator(),
        MenuCommand(ID_RECOMPUTE, "R&ecompute\tCtrl+R"),
    });
}

// The nine view commands come in the same order as their buttons on the main toolbar. kKeys also
// binds F11, to a command that has no entry in this popup.
MenuItemResource WindowPopup()
{
    return MenuPopup("&Window", {
        MenuCommand(ID_NEW_RECTANGULAR, "&Rectangular View\tF2"),
        MenuCommand(ID_NEW_POLAR, "&Polar View\tF3"),
        MenuCommand(ID_NEW_3D_POLAR, "&3D Polar View\tF4"),
        MenuCommand(ID_NEW_3D_RECTANGULAR, "3&D Rectangular View\tF5"),
        MenuCommand(ID_NEW_TOPOGRAPHIC, "&Topographic View\tF6"),
        MenuCommand(ID_NEW_BEAM_STATISTICS, "Bea&m Statistics\tF7"),
        MenuCommand(ID_NEW_TIME_STATISTICS, "Time &Statistics\tF8"),
        MenuCommand(ID_NEW_POWER, "Po&wer\tF9"),
        MenuCommand(ID_NEW_NOTES, "&Notes\tF12"),
        MenuSeparator(),
        MenuCommand(ID_WINDOW_CASCADE, "&Cascade"),
        MenuCommand(ID_WINDOW_TILE_HORZ, "&Tile"),
        MenuCommand(ID_CLOSE_ALL, "C&lose All"),
    });
}

// Shared by the frame menu and the template menus, so a change here shows in both.
MenuItemResource HelpPopup()
{
    return MenuPopup("&Help", {
        MenuCommand(ID_HELP_FINDER, "&Help Topics"),
        MenuSeparator(),
        MenuCommand(ID_APP_ABOUT, "&About Tessarine..."),
    });
}

// Only the id, the local toolbar entry and the options differ between templates. The options are
// taken by value and moved into the fourth popup, index 3 from zero; the other popups are built
// afresh on each call, so no two menus share entries.
MenuResource TemplateMenu(UINT id, bool localToolbar, std::vector<MenuItemResource> options)
{
    return {id, {FilePopup(), EditPopup(), ViewPopup(localToolbar), MenuPopup("&Options", std::move(options)),
                 DataCollectionPopup(), WindowPopup(), HelpPopup()}};
}

// Rectangular and polar views offer the same options; the caller passes just the colour label,
// because its mnemonic differs between them.
std::vector<MenuItemResource> PlotOptions(const char* colors)
{
    return {
        MenuCommand(ID_DATA_COLLECTION, "&Data Collection\tCtrl+D"),
        MenuCommand(ID_TIMING, "&Timing..."),
        MenuCommand(ID_ZOOM_ANGLE, "Zoom Angle..."),
        MenuCommand(ID_NORMALIZE, "&Normalize"),
        MenuCommand(ID_COLORS, colors),
    };
}

// One definition keeps the 3D and topographic menus alike.
MenuItemResource ResolutionPopup()
{
    return MenuPopup("&Resolution", {
        MenuCommand(ID_RESOLUTION_LOW, "&Low"),
        MenuCommand(ID_RESOLUTION_MEDIUM, "&Medium"),
        MenuCommand(ID_RESOLUTION_HIGH, "&High"),
    });
}

// The frame's own menu is written out by hand with three popups, so the fixed positions of the
// template menus do not hold for it. The notes template repeats Copy under "&Options", which keeps
// the fourth popup filled for use as a context menu.
const MenuResource kMenus[] = {
    {IDR_MAINFRAME, {
        MenuPopup("&File", {
            MenuCommand(ID_FILE_NEW, "&New\tCtrl+N"),
            MenuCommand(ID_FILE_OPEN, "&Open...\tCtrl+O"),
            MenuSeparator(),
            MenuCommand(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
            MenuSeparator(),
            MenuCommand(ID_FILE_MRU_FILE1, "Recent File"),
            MenuSeparator(),
            MenuCommand(ID_APP_EXIT, "E&xit"),
        }),
        MenuPopup("&View", {
            MenuCommand(ID_VIEW_TOOLBAR, "&Toolbar"),
            MenuCommand(ID_VIEW_STATUS_BAR, "&Status Bar"),
        }),
        HelpPopup(),
    }},
    TemplateMenu(IDR_RECTANGULAR, true, PlotOptions("Colors...")),
    TemplateMenu(IDR_POLAR, true, PlotOptions("C&olors...")),
    TemplateMenu(IDR_POWER, true, {
        MenuCommand(ID_OPTICAL_AXIS, "Optical &Axis"),
        MenuCommand(ID_CENTROID, "&Centroid"),
        MenuSeparator(),
        MenuCommand(ID_PARAMETERS, "&Parameters..."),
        MenuCommand(ID_COLORS, "C&olors..."),
    }),
    TemplateMenu(IDR_BEAM_STATISTICS, true, {
        MenuCommand(ID_DATA_COLLECTION, "&Data Collection\tCtrl+D"),
        MenuCommand(ID_TIMING, "&Timing..."),
        MenuCommand(ID_RESET_STATISTICS, "&Reset"),
        MenuCommand(ID_PARAMETERS, "&Parameters..."),
        MenuCommand(ID_FONT, "&Font..."),
        MenuCommand(ID_LOG, "&Log\tCtrl+L"),
    }),
    TemplateMenu(IDR_TIME_STATISTICS, true, {
        MenuCommand(ID_DATA_COLLECTION, "&Data Collection\tCtrl+D"),
        MenuCommand(ID_TIMING, "&Timing..."),
        MenuCommand(ID_RESET_GRAPH, "&Reset Graph"),
        MenuSeparator(),
        MenuCommand(ID_GRID_ON, "&Grid On"),
        MenuCommand(ID_MEAN, "M&ean"),
        MenuCommand(ID_MIN_MAX, "&Min/Max"),
        MenuCommand(ID_STD_DEV, "&Standard Deviation"),
        MenuCommand(ID_SHOW_CALCULATIONS, "Show Ca&lculations"),
        MenuSeparator(),
        MenuCommand(ID_AXES, "&Axes..."),
        MenuCommand(ID_PARAMETERS, "&Parameters..."),
        MenuCommand(ID_FONT, "&Font..."),
    }),
    TemplateMenu(IDR_3D, false, {
        MenuCommand(ID_SOLID_SURFACE, "&Solid Surface"),
        MenuCommand(ID_CLIP_LEVEL, "Clip &Level ..."),
        MenuCommand(ID_CLIP_LEGEND, "Clip Legen&d"),
        ResolutionPopup(),
    }),
    TemplateMenu(IDR_TOPOGRAPHIC, false, {
        MenuCommand(ID_CLIP_LEVEL, "Clip &Level ..."),
        MenuCommand(ID_CLIP_LEGEND, "Clip Legen&d"),
        ResolutionPopup(),
    }),
    TemplateMenu(IDR_NOTES, false, {MenuCommand(ID_EDIT_COPY, "&Copy\tCtrl+C")}),
};

// The same keys serve every template and the frame.
const std::vector<AcceleratorEntry> kKeys = {
    {"Ctrl+A", ID_AUTO_GAIN},         {"Ctrl+C", ID_EDIT_COPY},          {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+D", ID_DATA_COLLECTION},   {"Ctrl+G", ID_ACQUIRE_SCAN_DATA},  {"Ctrl+L", ID_LOG},
    {"Ctrl+N", ID_FILE_NEW},          {"Ctrl+O", ID_FILE_OPEN},          {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+R", ID_RECOMPUTE},         {"Ctrl+S", ID_FILE_SAVE},          {"Ctrl+U", ID_RATE_METER},
    {"Ctrl+Y", ID_RATE_METER_RESET},  {"F1", ID_HELP},                   {"Shift+F1", ID_CONTEXT_HELP},
    {"F2", ID_NEW_RECTANGULAR},       {"F3", ID_NEW_POLAR},              {"F4", ID_NEW_3D_POLAR},
    {"F5", ID_NEW_3D_RECTANGULAR},    {"F6", ID_NEW_TOPOGRAPHIC},        {"F7", ID_NEW_BEAM_STATISTICS},
    {"F8", ID_NEW_TIME_STATISTICS},   {"F9", ID_NEW_POWER},              {"F11", ID_NEW_POINTING},
    {"F12", ID_NEW_NOTES},
};

// An id without a row here gets no shortcut keys. kKeys has to stay above this table, because it
// is filled at start-up and definitions in one file are initialised from top to bottom.
const AcceleratorResource kAccelerators[] = {
    {IDR_MAINFRAME, kKeys}, {IDR_RECTANGULAR, kKeys},   {IDR_POLAR, kKeys},       {IDR_3D, kKeys},
    {IDR_TOPOGRAPHIC, kKeys}, {IDR_BEAM_STATISTICS, kKeys}, {IDR_POWER, kKeys}, {IDR_NOTES, kKeys},
    {IDR_TIME_STATISTICS, kKeys},
};

// A 0 is a gap between buttons, not a command: the power toolbar shows two buttons, a gap and two
// more. The 3D, topographic and notes templates have no row, which matches the false they pass to
// TemplateMenu.
const ToolBarResource kToolBars[] = {
    {IDR_MAINFRAME, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_COPY, ID_FILE_PRINT, 0,
                     ID_NEW_RECTANGULAR, ID_NEW_POLAR, ID_NEW_3D_POLAR, ID_NEW_3D_RECTANGULAR, ID_NEW_TOPOGRAPHIC,
                     ID_NEW_BEAM_STATISTICS, ID_NEW_TIME_STATISTICS, ID_NEW_POWER, ID_NEW_NOTES, 0, ID_APP_ABOUT}},
    {IDR_RECTANGULAR, {ID_START_COLLECTION, ID_STOP_COLLECTION, 0, ID_NORMALIZE, ID_ZOOM_ANGLE, ID_COLORS}},
    {IDR_POLAR, {ID_START_COLLECTION, ID_STOP_COLLECTION, 0, ID_NORMALIZE, ID_ZOOM_ANGLE, ID_COLORS}},
    {IDR_BEAM_STATISTICS, {ID_START_COLLECTION, ID_STOP_COLLECTION, ID_RESET_STATISTICS, 0, ID_PARAMETERS}},
    {IDR_POWER, {ID_OPTICAL_AXIS, ID_CENTROID, 0, ID_PARAMETERS, ID_COLORS}},
    {IDR_TIME_STATISTICS, {ID_START_COLLECTION, ID_STOP_COLLECTION, ID_RESET_GRAPH, 0, ID_GRID_ON,
                           ID_SHOW_CALCULATIONS, 0, ID_PARAMETERS, ID_AXES}},
};

// The program's icon, also shown in the About box.
const IconResource kIcons[] = {
    {IDR_MAINFRAME, ":/application/icon.svg"},
};

} // namespace

// The element type of each table selects its InstallResources overload. The menus and keys are
// built during static initialisation, so call this from main or later, not from the constructor of
// a global object.
void InstallFrameResources()
{
    InstallResources(kIcons, std::size(kIcons));
    InstallResources(kMenus, std::size(kMenus));
    InstallResources(kAccelerators, std::size(kAccelerators));
    InstallResources(kToolBars, std::size(kToolBars));
    InstallButtonImages();
}
