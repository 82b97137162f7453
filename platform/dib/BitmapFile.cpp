/*
 * Writes a bitmap file as a 14-byte file header followed by the bytes of Dib::Pack. Both go
 * through a QSaveFile, which gathers them in a temporary file until commit moves it to the
 * requested path. A return before that discards the temporary file and leaves an existing picture
 * as it was.
 */
#include "dib/DibApi.h"

#include <QSaveFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;

std::vector<std::uint8_t> FileHeader(std::uint32_t packedSize)
{
    // Cannot wrap, since Pack limits the rows to half the 32-bit range.
    const std::uint32_t fileSize = kFileHeaderSize + packedSize;
    // The pixel rows follow the 40-byte information header; there is no colour table.
    const std::uint32_t bitsOffset = kFileHeaderSize + 40;
    std::vector<std::uint8_t> header{'B', 'M'};
    // The zero fills the reserved fields. Each value goes out low byte first, so the offset 54
    // becomes the bytes 54, 0, 0, 0.
    for (const std::uint32_t value : {fileSize, std::uint32_t{0}, bitsOffset}) {
        for (int shift = 0; shift < 32; shift += 8) {
            header.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
        }
    }
    return header;
}

bool WriteAll(QSaveFile& file, const std::vector<std::uint8_t>& bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

} // namespace

int SaveDIB(const Dib* dib, const std::string& path)
{
    if (dib == nullptr) {
        return DIB_ERROR_NO_PICTURE;
    }
    const std::vector<std::uint8_t> packed = dib->Pack();
    if (packed.empty()) {
        return DIB_ERROR_TOO_LARGE;
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return DIB_ERROR_FILE_OPEN;
    }
    if (!WriteAll(file, FileHeader(static_cast<std::uint32_t>(packed.size()))) || !WriteAll(file, packed) || !file.commit()) {
        return DIB_ERROR_FILE_WRITE;
    }
    return DIB_ERROR_NONE;
}
