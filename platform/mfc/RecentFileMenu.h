#pragma once

#include "mfc/CString.h"

#include <cstddef>
#include <vector>

class CMenu;

// How a recent file is named in a menu: a file of the current folder by its name alone; a long
// path as its top folder, "/..." and as many trailing parts as fit (the name alone when even
// that is too long). Ampersands are doubled, so that they show.
CString RecentFileDisplayName(const CString& path, const CString& currentFolder, std::size_t maxLength = 30);

// Puts the files in place of the menu's recent-file items ("&1 name", "&2 name", ...), starting
// at the ID_FILE_MRU_FILE1 item of whichever popup holds it; a greyed "Recent File" when there
// are none. FALSE when the menu has no such item.
bool UpdateRecentFileMenu(CMenu& menu, const std::vector<CString>& files, const CString& currentFolder);
