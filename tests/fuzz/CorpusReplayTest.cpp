/*
 * Replays the seed and damaged workspace files through the fuzzer's own reading functions as
 * ordinary tests. The first two tests check no result: they pass if reading whole, cut or altered
 * files comes to an end without a fault. The last one does check the result, and wants a file with
 * a changed payload to be refused. RecordStarts walks the chain of records, so that the damage
 * lands at chosen places in each record.
 */
#include "fuzz/WorkspaceFuzzInput.h"

#include "document/RecordArchive.h"
#include "shell/WorkspaceHeader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const char* folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// The offset of every record header after the file header.
std::vector<std::size_t> RecordStarts(const Bytes& bytes)
{
    std::vector<std::size_t> starts;
    std::size_t at = WorkspaceHeader::kSize;
    // Stops when a whole header no longer fits, so the tag and length at each returned offset can
    // be read.
    while (at + RecordHeader::kSize <= bytes.size()) {
        starts.push_back(at);
        const unsigned tag = bytes[at] | bytes[at + 1] << 8;
        const unsigned length = bytes[at + 2] | bytes[at + 3] << 8;
        // Tag and length are stored low byte first: 02 01 is 258. The length counts as payload for
        // data records alone; after another tag the next header follows at once.
        at += RecordHeader::kSize + (tag == RECORD_DATA ? length : 0);
    }
    return starts;
}

void Read(const Bytes& bytes)
{
    ReadWorkspaceTwice(bytes.data(), bytes.size());
}

} // namespace

TEST(WorkspaceCorpus, EverySeedAndEveryDamagedFileIsReadWithoutFault)
{
    std::vector<fs::path> files = FilesIn(TAV_FUZZ_SEEDS);
    const std::vector<fs::path> damaged = FilesIn(TAV_FUZZ_DAMAGED);
    files.insert(files.end(), damaged.begin(), damaged.end());
    // Keeps the test from passing on empty folders.
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        Read(ReadBytes(file));
    }
}

TEST(WorkspaceCorpus, ASeedCutOrFlippedAtEveryRecordIsReadWithoutFault)
{
    const Bytes seed = ReadBytes(fs::path(TAV_FUZZ_SEEDS) / "kind-kvd.kvd");
    for (const std::size_t start : RecordStarts(seed)) {
        SCOPED_TRACE(start);
        // Cuts before the record, inside its length field, and further into it.
        for (const std::size_t cut : {start, start + 3, start + 7}) {
            Read(Bytes(seed.begin(), seed.begin() + static_cast<long>(std::min(cut, seed.size()))));
        }
        Bytes flipped = seed;
        flipped[std::min(start + 8, seed.size() - 1)] ^= 0x40;
        Read(flipped);
        Bytes longer = seed;
        longer[start + 2] = 0xFF;
        Read(longer);
    }
}

// Every data record carries a check sum: one flipped byte in any record's payload, in a file of
// any kind, and nothing is opened from it.
TEST(WorkspaceCorpus, AFlippedPayloadByteInAnyRecordIsRefused)
{
    for (const fs::path& file : FilesIn(TAV_FUZZ_SEEDS)) {
        SCOPED_TRACE(file.string());
        const Bytes seed = ReadBytes(file);
        // The unchanged seed has to open, or the refusals below would prove nothing.
        ASSERT_TRUE(WorkspaceOpens(seed.data(), seed.size()));
        for (const std::size_t start : RecordStarts(seed)) {
            const unsigned tag = seed[start] | seed[start + 1] << 8;
            const std::size_t length = seed[start + 2] | seed[start + 3] << 8;
            if (tag != RECORD_DATA || length == 0) {
                continue;
            }
            SCOPED_TRACE(start);
            Bytes flipped = seed;
            flipped[start + RecordHeader::kSize + length / 2] ^= 0x40;
            EXPECT_FALSE(WorkspaceOpens(flipped.data(), flipped.size()));
        }
    }
}
