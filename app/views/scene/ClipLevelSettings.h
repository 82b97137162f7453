#pragma once

#include "views/scene/SceneData.h"

#include <cstdint>

// The head that the topographic and 3D view records share: the clip levels in use (tenths of a
// percent, highest first), their colours (0x00BBGGRR) and the solid-surface flag. 392 bytes.
struct ClipLevelSettings {
    static constexpr std::size_t kSize = 392;

    std::uint16_t clipCount = 0;
    std::uint16_t padding = 0;
    std::uint32_t solidSurface = 1;
    std::uint16_t clipLevels[kMaxClipLevels]{};
    std::uint32_t clipColors[kMaxClipLevels]{};

    // The nine default levels and colours.
    void SetDefaultLevels();
    // A stored count outside 1 … 64 cannot be used.
    bool HasValidCount() const { return clipCount >= 1 && clipCount <= kMaxClipLevels; }

    template <typename Io, typename Record>
    static void VisitHead(Io& io, Record& r)
    {
        io(r.clipCount);
        io(r.padding);
        io(r.solidSurface);
        io(r.clipLevels);
        io(r.clipColors);
    }
};
