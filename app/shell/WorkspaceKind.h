#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Workspace files come in sixteen kinds, chosen by extension when written and recognised by the
// signature in the header when read; 0 is a file of no known kind.
constexpr std::uint32_t kUnknownWorkspaceKind = 0;
constexpr std::uint32_t kWorkspaceKindCount = 16;
constexpr std::uint32_t kConfigurationWorkspaceKind = 5;
constexpr std::uint32_t kDataWorkspaceKind = 8;
constexpr std::size_t kWorkspaceSignatureSize = 32;

// The kind a file of this path is written as: a file named as the backup file is kind 8, otherwise
// the extension (in small letters) decides.
std::uint32_t WorkspaceKindFromPath(const char* path);

// The kind a signature field stands for (an empty one gives 14), or 0; only the 32 bytes of the
// field are looked at.
std::uint32_t WorkspaceKindFromSignature(const char (&signature)[kWorkspaceSignatureSize]);

// The signature written for a kind; empty for kind 0 and the kinds without one.
CString WorkspaceSignature(std::uint32_t kind);
