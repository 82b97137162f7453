/*
 * Keeps pointers into the installed tables in one map ordered by kind and then id, so a kind can
 * be swapped as one key range.
 */
#include "mfc/ResourceRegistry.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<ResourceKind, UINT>, const void*>& Entries()
{
    static std::map<std::pair<ResourceKind, UINT>, const void*> entries;
    return entries;
}

} // namespace

namespace ResourceRegistry {

void Replace(ResourceKind kind, const void* entries, std::size_t count, std::size_t stride,
             UINT (*idOf)(const void* entry))
{
    auto& all = Entries();
    // Ids 0 to ~0u span the whole kind, so old entries absent from the new table go too.
    all.erase(all.lower_bound({kind, 0}), all.upper_bound({kind, ~0u}));
    const auto* bytes = static_cast<const unsigned char*>(entries);
    for (std::size_t i = 0; i < count; ++i) {
        const void* entry = bytes + i * stride;
        // emplace keeps the first of two entries with the same id.
        all.emplace(std::make_pair(kind, idOf(entry)), entry);
    }
}

const void* Find(ResourceKind kind, UINT id)
{
    const auto found = Entries().find({kind, id});
    return found != Entries().end() ? found->second : nullptr;
}

} // namespace ResourceRegistry
