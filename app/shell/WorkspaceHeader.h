#pragma once

#include "shell/WorkspaceKind.h"

#include <cstdint>

// The 40 raw bytes that open a workspace file (not a checked record).
struct WorkspaceHeader {
    static constexpr std::size_t kSize = 40;
    // A file holds at least one and at most this many view groups.
    static constexpr std::uint16_t kMaxViewGroups = 50;

    char signature[kWorkspaceSignatureSize] = {};
    std::uint32_t version = 0;
    std::uint16_t viewGroups = 0;
    std::uint8_t reserved[2] = {};

    void Encode(unsigned char (&bytes)[kSize]) const;
    static WorkspaceHeader Decode(const unsigned char (&bytes)[kSize]);
};

template <typename Io, typename Header>
void VisitFields(Io& io, Header& header)
{
    io(header.signature);
    io(header.version);
    io(header.viewGroups);
    io(header.reserved);
}
