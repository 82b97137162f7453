/*
 * Finds the recent-file group in a menu tree and makes it match a list of paths.
 * UpdateRecentFileMenu searches for the item with the first recent-file id, and FillRecentFiles
 * then renames, adds or removes items from that position on. Each label is a number plus the
 * display name, which is shortened first and has its ampersands doubled last. The first id must
 * stay in the menu, since the next update finds the group by it.
 */
#include "mfc/RecentFileMenu.h"

#include "mfc/AfxCommandIds.h"
#include "mfc/CMenu.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kEmptyListText = "Recent File";
constexpr const char* kElision = "/...";

bool IsRecentFileItem(UINT id)
{
    return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST;
}

CString DoubledAmpersands(const CString& text)
{
    CString doubled;
    for (const char c : text) {
        doubled += c;
        if (c == '&') {
            doubled += '&';
        }
    }
    return doubled;
}

// An absolute path gives an empty first part: /a/b becomes "", "a", "b". Even an empty path gives
// one part, so front and back are valid on the result.
std::vector<CString> PartsOf(const CString& path)
{
    std::vector<CString> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == CString::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// With a limit of 30, /home/user/projects/demo/notes.txt (34 characters) starts as
// /home/.../notes.txt (19). Adding /demo makes 24 and fits; adding /projects would make 33, so the
// result is /home/.../demo/notes.txt.
CString AbbreviatedPath(const CString& path, std::size_t maxLength)
{
    if (path.size() <= maxLength) {
        return path;
    }
    const std::vector<CString> parts = PartsOf(path);
    const CString& name = parts.back();
    // The top folder: "/home" of an absolute path, the first part of a relative one.
    const std::size_t headParts = !parts.front().empty() ? 1 : 2;
    // No folder lies between the top one and the name, so there is nothing to elide.
    if (parts.size() < headParts + 2) {
        return name;
    }
    CString head;
    for (std::size_t i = 0; i < headParts; ++i) {
        head += (i > 0 ? "/" : "") + parts[i];
    }
    CString tail = "/" + name;
    if (head.size() + std::char_traits<char>::length(kElision) + tail.size() > maxLength) {
        return name;
    }
    // Takes folders from the right until one doesn't fit. headParts is at least 1, so the unsigned
    // index can't wrap below zero.
    for (std::size_t i = parts.size() - 2; i >= headParts; --i) {
        const CString longer = "/" + parts[i] + tail;
        if (head.size() + std::char_traits<char>::length(kElision) + longer.size() > maxLength) {
            break;
        }
        tail = longer;
    }
    return head + kElision + tail;
}

// The number before an entry, with the mnemonic on its last digit up to 10.
CString MenuNumber(std::size_t number)
{
    if (number < 10) {
        return "&" + std::to_string(number);
    }
    return number == 10 ? CString("1&0") : std::to_string(number);
}

// Items already in place are renamed rather than made anew, so that the one being chosen
// outlives the change of the list its command makes.
void FillRecentFiles(CMenu& menu, UINT position, const std::vector<CString>& files, const CString& currentFolder)
{
    // The reserved id range caps the list; further files are not shown.
    const std::size_t shown = std::min<std::size_t>(files.size(), ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1);
    for (std::size_t i = 0; i < shown; ++i) {
        const CString text = MenuNumber(i + 1) + " " + RecentFileDisplayName(files[i], currentFolder);
        const auto id = static_cast<UINT>(ID_FILE_MRU_FILE1 + i);
        const auto at = static_cast<UINT>(position + i);
        if (IsRecentFileItem(menu.GetMenuItemID(static_cast<int>(at)))) {
            menu.ModifyMenu(at, MF_BYPOSITION | MF_STRING, id, text.c_str());
        } else {
            menu.InsertMenu(at, MF_BYPOSITION | MF_STRING, id, text.c_str());
        }
    }
    // Keeps at least one item even for an empty list, as the anchor for the next update. With
    // three items and one file, the two after the first go.
    const auto surplus = static_cast<UINT>(position + std::max<std::size_t>(shown, 1));
    // Each removal moves the next item up into the same position, so the index doesn't advance.
    while (IsRecentFileItem(menu.GetMenuItemID(static_cast<int>(surplus)))) {
        menu.RemoveMenu(surplus, MF_BYPOSITION);
    }
    if (shown == 0) {
        menu.ModifyMenu(position, MF_BYPOSITION | MF_GRAYED, ID_FILE_MRU_FILE1, kEmptyListText);
    }
}

} // namespace

CString RecentFileDisplayName(const CString& path, const CString& currentFolder, std::size_t maxLength)
{
    // The closing slash keeps the folder /docs from matching /docs2/a.txt.
    const CString folder = currentFolder.empty() || currentFolder.back() == '/' ? currentFolder : currentFolder + "/";
    const bool inFolder = !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
                          path.find('/', folder.size()) == CString::npos;
    // Shortening comes before doubling, so maxLength counts the characters the user sees and no
    // doubled pair is cut apart.
    return DoubledAmpersands(AbbreviatedPath(inFolder ? path.substr(folder.size()) : path, maxLength));
}

bool UpdateRecentFileMenu(CMenu& menu, const std::vector<CString>& files, const CString& currentFolder)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (menu.GetMenuItemID(position) == ID_FILE_MRU_FILE1) {
            FillRecentFiles(menu, static_cast<UINT>(position), files, currentFolder);
            // Stops at the first group found, depth first; filling it may have changed the item
            // count this loop runs on.
            return true;
        }
        CMenu* popup = menu.GetSubMenu(position);
        if (popup != nullptr && UpdateRecentFileMenu(*popup, files, currentFolder)) {
            return true;
        }
    }
    return false;
}
