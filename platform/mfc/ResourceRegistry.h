#pragma once

#include "win32/WinTypes.h"

#include <cstddef>

// The kinds of resource table the program installs.
enum class ResourceKind { String, Dialog, Menu, Accelerator, Toolbar, Bitmap, ButtonImage, Icon };

// One registry of the program's resource tables, keyed by kind and id. Each resource type names
// its kind with a ResourceKindOf specialisation beside its declaration and carries its id in a
// member `id`. Tables are static arrays that outlive their use.
template <typename Resource>
struct ResourceKindOf;

namespace ResourceRegistry {
void Replace(ResourceKind kind, const void* entries, std::size_t count, std::size_t stride,
             UINT (*idOf)(const void* entry));
const void* Find(ResourceKind kind, UINT id);
} // namespace ResourceRegistry

// Installs a table of one kind in place of the one before.
template <typename Resource>
void InstallResources(const Resource* entries, std::size_t count)
{
    ResourceRegistry::Replace(ResourceKindOf<Resource>::kind, entries, count, sizeof(Resource),
                              [](const void* entry) { return static_cast<const Resource*>(entry)->id; });
}

// Null for an id without a resource of that kind.
template <typename Resource>
const Resource* FindResource(UINT id)
{
    return static_cast<const Resource*>(ResourceRegistry::Find(ResourceKindOf<Resource>::kind, id));
}
