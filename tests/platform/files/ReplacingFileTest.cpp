/*
 * Checks writing through a replacing file, where new bytes reach the target at Close and not
 * before. Most tests put "old" in a temporary folder, write "new" through Open, Write and Close,
 * then compare the contents. Counting the folder's entries shows whether a working file was left
 * behind.
 */
#include "files/ReplacingFile.h"
#include "support/FailingFileCalls.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The assertion ends this helper and not the calling test, so callers check the target's contents
// afterwards.
void Replace(const std::string& path, const std::string& bytes)
{
    ReplacingFile file;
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
        // Leaving this scope without Close abandons the write, so the destructor has to clean up
        // and keep the old bytes.
        ReplacingFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
        EXPECT_EQ(ReadFile(path), "old");
    }
    EXPECT_EQ(ReadFile(path), "old");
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
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, link);

    Replace(link, "new");

    // Replacing the path as given would turn the link into a plain file and leave the real target
    // old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplacingFile, RefusesAFolderOrPipeAsTarget)
{
    TemporaryFolder folder;
    const std::string pipe = folder.Path() + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing normally blocks until a reader appears, so a refusal that came
    // after such an open would hang here.
    for (const std::string& target : {folder.Path(), pipe}) {
        ReplacingFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(target, CFile::modeCreate | CFile::modeWrite, &error)) << target;
        EXPECT_EQ(error.m_cause, CFileException::notAFile) << target;
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(ReplacingFile, AFolderThatTakesNoNewFileMayNotBeWritten)
{
    ReplacingFile file;
    CFileException error;
    // /proc accepts no new files even from root, so the result does not depend on the account
    // running the test.
    EXPECT_FALSE(file.Open("/proc/scan.kvd", CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_EQ(error.m_strFileName, "/proc/scan.kvd");
}

TEST(ReplacingFile, WritesTheLongestNameTheFileSystemTakes)
{
    TemporaryFolder folder;
    // 251 + 4 = 255 bytes, the usual Linux limit for one name. A working file named by adding to
    // the target's name would exceed it.
    const std::string path = folder.Path() + "/" + std::string(251, 'n') + ".kvd";
    std::ofstream(path) << "old";
    Replace(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ReplacingFileDeathTest, AProcessKilledWhileWritingLeavesOnlyTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/data.txt";
    std::ofstream(path) << "old";
    // The block runs in a child process, and the parent inspects the folder afterwards. The kill
    // is armed after Open so that it strikes during Write; SIGKILL runs no destructors, so the
    // folder must already be free of a visible working file at that moment.
    EXPECT_EXIT(
        {
            FailingFileCalls calls;
            ReplacingFile file;
            file.Open(path, CFile::modeCreate | CFile::modeWrite);
            DieAtNextWrite(calls);
            file.Write("new", 3);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}
