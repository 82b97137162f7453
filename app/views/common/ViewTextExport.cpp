/*
 * Appends exported view bytes to a file that already exists and reports any failure as one result.
 * Binary mode leaves line breaks as the caller wrote them.
 */
#include "views/common/ViewTextExport.h"


#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool AppendBytes(LPCTSTR path, const std::string& bytes)
{
    // Opened for update so that a missing file is not created.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "r+b"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing comes first in the test, so a short write still closes the file, and a failure to
    // flush buffered bytes counts too. release() keeps FileCloser from closing it twice.
    return std::fclose(file.release()) == 0 && written;
}

} // namespace

bool HasExportExtension(LPCTSTR path)
{
    return path != nullptr && std::strchr(path, '.') != nullptr;
}

BOOL AppendToExportFile(LPCTSTR path, const std::string& bytes)
{
    return AppendBytes(path, bytes) ? TRUE : FALSE;
}
