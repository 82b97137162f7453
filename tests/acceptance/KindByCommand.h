/*
 * Searches the table of window kinds for a command number and returns a reference into that table,
 * throwing when no entry carries the number.
 */
#pragma once

#include "acceptance/ViewKinds.h"

#include <algorithm>
#include <stdexcept>

// The window kind its New Window command opens.
inline const ViewKind& KindByCommand(UINT command)
{
    const auto kind = std::find_if(kViewKinds.begin(), kViewKinds.end(),
                                   [command](const ViewKind& each) { return each.command == command; });
    if (kind == kViewKinds.end()) {
        throw std::invalid_argument("no window kind has command " + std::to_string(command));
    }
    return *kind;
}
