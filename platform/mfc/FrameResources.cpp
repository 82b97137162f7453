/*
 * Keeps one id-to-resource map for each resource type, which the Set functions refill and the Find
 * functions read. The maps store pointers into the caller's arrays, so these must outlive every
 * lookup. Each Set call replaces what its type held before.
 */
#include "mfc/FrameResources.h"

#include <unordered_map>

namespace {

template <typename Resource>
std::unordered_map<UINT, const Resource*>& Shelf()
{
    // A static local of a function template exists once per Resource type, so a menu and a toolbar
    // may share an id without clashing.
    static std::unordered_map<UINT, const Resource*> shelf;
    return shelf;
}

template <typename Resource>
void Fill(const Resource* resources, std::size_t count)
{
    Shelf<Resource>().clear();
    for (std::size_t i = 0; i < count; ++i) {
        // The first entry wins when an id is repeated.
        Shelf<Resource>().emplace(resources[i].id, &resources[i]);
    }
}

template <typename Resource>
const Resource* Find(UINT id)
{
    const auto found = Shelf<Resource>().find(id);
    return found != Shelf<Resource>().end() ? found->second : nullptr;
}

} // namespace

void SetMenuResources(const MenuResource* menus, std::size_t count)
{
    Fill(menus, count);
}

void SetAcceleratorResources(const AcceleratorResource* tables, std::size_t count)
{
    Fill(tables, count);
}

void SetToolBarResources(const ToolBarResource* bars, std::size_t count)
{
    Fill(bars, count);
}

const MenuResource* FindMenuResource(UINT id)
{
    return Find<MenuResource>(id);
}

const AcceleratorResource* FindAcceleratorResource(UINT id)
{
    return Find<AcceleratorResource>(id);
}

const ToolBarResource* FindToolBarResource(UINT id)
{
    return Find<ToolBarResource>(id);
}
