/*
 * Writes a byte buffer to a scratch file and opens it through the workspace reader. The
 * application objects and the scratch path are made once, on the first call, and shared by all
 * later readings, while each reading gets its own frame. ReadWorkspaceTwice opens the bytes as
 * given, then opens a copy with recomputed checksums if that copy differs.
 */
#include "fuzz/WorkspaceFuzzInput.h"

#include "document/RecordArchive.h"
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "shell/WorkspaceHeader.h"
#include "shell/WorkspaceReader.h"
#include "support/FakeMainFrame.h"
#include "support/FakeWorkspaceFrame.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

// Answers Yes to every question, so that a newer version is read on.
class AgreeingMessageBox final : public MessageBoxService {
public:
    AgreeingMessageBox() : scope_(*this) {}
    int Show(const std::string&, const std::string&, UINT) override { return IDYES; }

private:
    ScopedMessageBoxService scope_;
};

// Members are built in the order declared: mainFrame takes app, so app must stay above it. The
// string table is installed after all of them.
struct Reading {
    Reading()
    {
        InstallStringTable();
    }
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame mainFrame{app};
    AgreeingMessageBox boxes;
    // In memory where the machine has it: every input is written twice.
    const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tav-fuzz-" +
                             std::to_string(::getpid()) + ".kvd";
};

Reading& TheReading()
{
    static Reading reading;
    return reading;
}

std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Low byte first: 34 12 gives 0x1234.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

std::vector<std::uint8_t> WithRecordChecksumsMadeRight(std::vector<std::uint8_t> bytes)
{
    std::size_t at = WorkspaceHeader::kSize;
    while (at + RecordHeader::kSize <= bytes.size()) {
        const std::uint16_t tag = U16At(bytes, at);
        const std::uint16_t length = U16At(bytes, at + 2);
        at += RecordHeader::kSize;
        if (tag != RECORD_DATA) {
            continue;
        }
        // A length that runs past the end is cut to the bytes left: 500 claimed with 20 left gives
        // a CRC over 20.
        const std::size_t payload = std::min<std::size_t>(length, bytes.size() - at);
        const std::uint16_t crc = Crc16(bytes.data() + at, static_cast<std::uint16_t>(payload));
        // The CRC is the last two bytes of the header, and at already points just behind it.
        bytes[at - 2] = static_cast<std::uint8_t>(crc & 0xFF);
        bytes[at - 1] = static_cast<std::uint8_t>(crc >> 8);
        at += payload;
    }
    return bytes;
}

bool WorkspaceOpens(const std::uint8_t* data, std::size_t size)
{
    Reading& reading = TheReading();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before OpenWorkspace reads it.
    std::ofstream(reading.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FakeWorkspaceFrame frame;
    return OpenWorkspace(frame, reading.path.c_str()) != nullptr;
}

void ReadWorkspaceTwice(const std::uint8_t* data, std::size_t size)
{
    WorkspaceOpens(data, size);
    const std::vector<std::uint8_t> mended = WithRecordChecksumsMadeRight({data, data + size});
    // Checksums that were right already would only repeat the first reading.
    if (!std::equal(mended.begin(), mended.end(), data)) {
        WorkspaceOpens(mended.data(), mended.size());
    }
}
