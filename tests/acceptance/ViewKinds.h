#pragma once

#include "resources/CommandIds.h"

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

// The window kinds a person opens, each by its key, its Window menu item and its toolbar button.
struct ViewKind {
    const char* name;
    const char* key;
    // Its Window menu item, which its window's caption starts with too.
    const char* menuItem;
    UINT command;
    // Drawn through OpenGL (the scene views).
    bool scene;
};

inline const std::array<ViewKind, 9> kViewKinds = {{
    {"Rectangular", "F2", "Rectangular View", ID_NEW_RECTANGULAR, false},
    {"Polar", "F3", "Polar View", ID_NEW_POLAR, false},
    {"ThreeDPolar", "F4", "3D Polar View", ID_NEW_3D_POLAR, true},
    {"ThreeDRectangular", "F5", "3D Rectangular View", ID_NEW_3D_RECTANGULAR, true},
    {"Topographic", "F6", "Topographic View", ID_NEW_TOPOGRAPHIC, true},
    {"BeamStatistics", "F7", "Beam Statistics", ID_NEW_BEAM_STATISTICS, false},
    {"TimeStatistics", "F8", "Time Statistics", ID_NEW_TIME_STATISTICS, false},
    {"Power", "F9", "Power", ID_NEW_POWER, false},
    {"Notes", "F12", "Notes", ID_NEW_NOTES, false},
}};

// The kind of that name; std::invalid_argument for none.
inline const ViewKind& KindNamed(const std::string& name)
{
    for (const ViewKind& kind : kViewKinds) {
        if (name == kind.name) {
            return kind;
        }
    }
    throw std::invalid_argument(name);
}

// The kind its New Window command opens; std::invalid_argument for none.
inline const ViewKind& KindByCommand(UINT command)
{
    for (const ViewKind& kind : kViewKinds) {
        if (kind.command == command) {
            return kind;
        }
    }
    throw std::invalid_argument("no window kind has command " + std::to_string(command));
}

inline std::ostream& operator<<(std::ostream& out, const ViewKind& kind)
{
    return out << kind.name;
}

// Test-name suffix of a parameter of view kinds.
struct ViewKindName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return info.param.name;
    }
};
