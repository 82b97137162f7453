#include "mfc/StringTable.h"

#include <unordered_map>

namespace {
std::unordered_map<UINT, const char*>& Table()
{
    static std::unordered_map<UINT, const char*> table;
    return table;
}
} // namespace

void SetStringTable(const StringResource* entries, std::size_t count)
{
    Table().clear();
    for (std::size_t i = 0; i < count; ++i) {
        Table().emplace(entries[i].id, entries[i].text);
    }
}

BOOL LoadString(UINT id, CString& text)
{
    const auto found = Table().find(id);
    text = found != Table().end() ? found->second : "";
    return found != Table().end() ? TRUE : FALSE;
}

CString LoadString(UINT id)
{
    CString text;
    LoadString(id, text);
    return text;
}
