/*
 * Checks buffered archives over in-memory files, and plain files on disk. The archive buffers are
 * kept tiny, 16 or 64 bytes, so that short inputs already cross a refill or a flush. Store tests
 * compare what reached the file, while load tests compare returned counts and bytes, and failures
 * are expected as exceptions or as causes in an error object.
 */
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::vector<char> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// A file whose writes fail as a full disk does.
class FullDiskFile : public CMemFile {
public:
    void Write(const void*, UINT) override { throw CFileException(CFileException::diskFull, 28); }
};

} // namespace

TEST(Archive, ShortReadAtEndIsACountAndExactReadRaisesEndOfFile)
{
    CMemFile file(Bytes("abcde"));
    CArchive ar(&file, CArchive::load, 16);
    char buffer[8] = {};
    EXPECT_EQ(ar.Read(buffer, 3), 3u);
    // Five bytes less the three already read leaves two; a short count is the normal sign of the
    // end, and the next read gives 0. ReadExactly treats the same shortage as an error.
    EXPECT_EQ(ar.Read(buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "de");
    EXPECT_EQ(ar.Read(buffer, 1), 0u);

    CMemFile again(Bytes("abc"));
    CArchive exact(&again, CArchive::load, 16);
    try {
        exact.ReadExactly(buffer, 4);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(Archive, PeekLooksAheadWithoutConsumingAcrossBufferRefills)
{
    CMemFile file(Bytes("0123456789abcdefghij"));
    CArchive ar(&file, CArchive::load, 16);
    char buffer[16] = {};
    ASSERT_EQ(ar.Read(buffer, 14), 14u);
    char peeked[6] = {};
    // After 14 of the 16 buffered bytes only two are left, so looking six ahead needs a refill
    // that keeps those two. The Read below must return the same six again.
    ASSERT_EQ(ar.Peek(peeked, 6), 6u);
    EXPECT_EQ(std::string(peeked, 6), "efghij");
    EXPECT_FALSE(ar.IsAtEnd());
    ASSERT_EQ(ar.Read(buffer, 6), 6u);
    EXPECT_EQ(std::string(buffer, 6), "efghij");
    EXPECT_TRUE(ar.IsAtEnd());
    EXPECT_EQ(ar.Peek(peeked, 6), 0u);
}

TEST(Archive, LargeReadsAndWritesPassThroughTheBuffer)
{
    std::string text(10000, 'x');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store, 64);
        ar.Write(text.data(), 10);
        // The buffer already holds 10 bytes when 9990 more arrive, so those 10 must reach the file
        // first to keep the order.
        ar.Write(text.data() + 10, static_cast<UINT>(text.size() - 10));
        ar.Close();
    }
    ASSERT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), text);

    CMemFile in(out.Bytes());
    CArchive ar(&in, CArchive::load, 64);
    std::string back(text.size(), '\0');
    ASSERT_EQ(ar.Read(back.data(), 5), 5u);
    ASSERT_EQ(ar.Read(back.data() + 5, static_cast<UINT>(text.size() - 5)), text.size() - 5);
    EXPECT_EQ(back, text);
}

TEST(Archive, WriteErrorsSurfaceAtFlushOrCloseAndAbortNeverRaises)
{
    FullDiskFile file;
    CArchive ar(&file, CArchive::store, 16);
    ar.Write("0123456789", 10);
    // The first 10 bytes fit in the 16-byte buffer; the next 10 make 20 and force a write to the
    // file, which fails.
    EXPECT_THROW(ar.Write("0123456789", 10), CFileException);

    CArchive closing(&file, CArchive::store, 16);
    closing.Write("abc", 3);
    // Three bytes stay buffered without error, so Close is the first step that can report the
    // failure.
    EXPECT_THROW(closing.Close(), CFileException);

    CArchive aborting(&file, CArchive::store, 16);
    aborting.Write("abc", 3);
    EXPECT_NO_THROW(aborting.Abort());
}

TEST(File, OpenFailureCarriesCauseAndNameAndCreatesNothing)
{
    const auto dir = std::filesystem::temp_directory_path() / "tav-file-test";
    // Clears what an earlier run may have left, since the last check relies on the folder being
    // absent.
    std::filesystem::remove_all(dir);
    const std::string missing = (dir / "missing" / "x.kvd").string();
    CFile file;
    CFileException error;
    // modeCreate makes the file but not its missing parent folders.
    EXPECT_FALSE(file.Open(missing, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, missing);
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(File, WrittenBytesReadBack)
{
    const auto path = (std::filesystem::temp_directory_path() / "tav-file-roundtrip.bin").string();
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
        file.Write("hello", 5);
        // The file was opened for exclusive use, so it is closed before being opened again for
        // reading.
        file.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    file.Close();
    std::remove(path.c_str());
}

TEST(Archive, ZeroBytesAreSkippedInWholeUnitsAcrossBufferRefills)
{
    const struct {
        // Units are 6 bytes and only whole ones are skipped: 14 zeros give 12, and 40 give 36.
        // Since 6 does not divide the 16-byte buffer, the unit at bytes 12 to 17 straddles a
        // refill.
        std::size_t zeros;
        std::uint64_t skipped;
    } cases[] = {{0, 0}, {5, 0}, {14, 12}, {40, 36}, {48, 48}};
    for (const auto& c : cases) {
        std::vector<char> bytes(c.zeros, '\0');
        bytes.push_back('x');
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load, 16);
        EXPECT_EQ(ar.SkipZeroUnits(6), c.skipped) << c.zeros;
        std::vector<char> rest(bytes.size());
        // The leftover zeros and the "x" must still be readable: after 14 zeros, two zeros and "x"
        // remain. The vector is then cut to the count actually read.
        rest.resize(ar.Read(rest.data(), static_cast<UINT>(rest.size())));
        EXPECT_EQ(rest, std::vector<char>(bytes.begin() + static_cast<std::ptrdiff_t>(c.skipped), bytes.end())) << c.zeros;
    }
}
