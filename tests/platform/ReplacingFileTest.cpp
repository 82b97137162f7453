/*
 * Bytes are written through a replacing file and then read back from disk with plain streams. They
 * reach the target at Close, and destroying the object before that drops them. Each test works in
 * its own temporary folder.
 */
#include "mfc/ReplacingFile.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replace(const std::string& path, const std::string& bytes)
{
    ReplacingFile file;
    // A failed assertion here leaves this helper alone, so the calling test carries on and reports
    // its own mismatch.
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

} // namespace

TEST(ReplacingFile, TheTargetChangesOnlyAtCloseAndAnAbandonedWriteLeavesNothing)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/data.txt";
    std::ofstream(path) << "old";
    {
        // The inner scope ends without Close, so the destructor has to discard the pending bytes.
        ReplacingFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
        EXPECT_EQ(ReadFile(path), "old");
    }
    EXPECT_EQ(ReadFile(path), "old");
    // One entry means data.txt alone, with no working file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

    Replace(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
}

TEST(ReplacingFile, KeepsTheTargetsPermissionsAndWritesThroughALink)
{
    TemporaryFolder folder;
    const std::string target = folder.Path() + "/data.txt";
    const std::string link = folder.Path() + "/link.txt";
    std::ofstream(target) << "old";
    // A newly created file would normally take its mode from the umask, so 0640 has to be carried
    // over.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, link);

    Replace(link, "new");

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplacingFile, RefusesAFolderAsTarget)
{
    TemporaryFolder folder;
    ReplacingFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(folder.Path(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_lOsError, EISDIR);
}
