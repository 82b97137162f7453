/*
 * Gives the framework's commands fixed numbers at compile time, the same ids under which message
 * maps are searched and CCmdUI objects are made, so each value has to stay unique among commands.
 */
#pragma once

#include "win32/WinTypes.h"

// Command ids the framework itself knows.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
// The entries of the recent-file list, most recent first.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
// Sixteen consecutive ids, 57616 to 57631 with both ends included, so an entry's index is its id
// minus ID_FILE_MRU_FILE1.
constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FILE1 + 15;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_HELP_USING = 57668;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
