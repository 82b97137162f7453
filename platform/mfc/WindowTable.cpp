/*
 * Maps handles to windows in one process-wide table guarded by a mutex. It does not own the
 * windows, so each must be unregistered before it is destroyed, or Lookup would return a dangling
 * pointer.
 */
#include "mfc/WindowTable.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> windows;
    std::uintptr_t lastHandle = 0;
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

namespace WindowTable {

HWND Register(CWnd* window)
{
    Table& table = TheTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // Counting starts at 1, so the null handle names no window, and Unregister never turns the
    // counter back.
    const HWND hWnd = reinterpret_cast<HWND>(++table.lastHandle);
    table.windows.emplace(hWnd, window);
    return hWnd;
}

void Unregister(HWND hWnd)
{
    Table& table = TheTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.windows.erase(hWnd);
}

// The lock guards the search, not the window that is returned.
CWnd* Lookup(HWND hWnd)
{
    Table& table = TheTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.windows.find(hWnd);
    return found != table.windows.end() ? found->second : nullptr;
}

} // namespace WindowTable
