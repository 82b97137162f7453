/*
 * Maps workspace file kinds to their extensions and signatures, by table lookup. A writer goes
 * from path to kind to signature; a reader goes from the header's signature back to the kind. Both
 * directions share one table, and the signature texts come from the string resources at each call.
 */
#include "shell/WorkspaceKind.h"

#include "mfc/StringTable.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace {

struct KindRow {
    std::uint32_t kind;
    const char* extension;
    UINT signatureId;
};

// Rows must stay in kind order without gaps, because WorkspaceSignature takes row kind - 1: kind 5
// is row 4.
constexpr std::array<KindRow, kWorkspaceKindCount> kKinds{{
    {1, "tzw", 11164},
    {2, "zjm", 11170},
    {3, "zjg", 11171},
    {4, "wxd", 11172},
    {5, "cfg", 11173},
    {6, "xqd", 11165},
    {7, "wxs", 11166},
    {8, "kvd", 11167},
    {9, "jhd", 11174},
    {10, "jhc", 11168},
    {11, "ywm", 11175},
    {12, "uzg", 11176},
    {13, "vbd", 11177},
    {14, "vbc", 11178},
    {15, "qyd", 11179},
    {16, "qyc", 11180},
}};

// The order in which signatures are compared; the last match wins.
constexpr std::array<std::uint32_t, kWorkspaceKindCount> kSignatureOrder{4, 7, 5, 2, 3, 6, 8, 9, 10, 1, 11, 12, 13, 14, 15, 16};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::uint32_t WorkspaceKindFromPath(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (LoadString(IDS_BACKUP_FILE_NAME) == (slash != nullptr ? slash + 1 : path)) {
        return kDataWorkspaceKind;
    }
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr) {
        return kUnknownWorkspaceKind;
    }
    // "Run.TZW" gives "tzw" and so kind 1; extensions in the table must be in small letters to
    // match.
    const std::string extension = Lowered(dot + 1);
    for (const KindRow& row : kKinds) {
        if (extension == row.extension) {
            return row.kind;
        }
    }
    return kUnknownWorkspaceKind;
}

std::uint32_t WorkspaceKindFromSignature(const char (&signature)[kWorkspaceSignatureSize])
{
    // A signature that fills all 32 bytes has no terminating zero, so the length is bounded by the
    // field.
    const std::string text(signature, ::strnlen(signature, kWorkspaceSignatureSize));
    std::uint32_t found = kUnknownWorkspaceKind;
    for (const std::uint32_t kind : kSignatureOrder) {
        if (text == WorkspaceSignature(kind)) {
            found = kind;
        }
    }
    return found;
}

CString WorkspaceSignature(std::uint32_t kind)
{
    if (kind < 1 || kind > kWorkspaceKindCount) {
        return {};
    }
    return LoadString(kKinds[kind - 1].signatureId);
}
