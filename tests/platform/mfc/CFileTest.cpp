#include "mfc/CFile.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A pipe with a writer that has written: reading it would not block at once, but it is no file.
TEST(CFile, OpensOnlyRegularFilesForReading)
{
    TemporaryFolder folder;
    const std::string pipe = folder.Path() + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "x", 1), 1);
    const std::string link = folder.Path() + "/zero.kvd";
    std::filesystem::create_symlink("/dev/zero", link);
    for (const std::string& path : {folder.Path(), pipe, std::string("/dev/zero"), link}) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) << path;
        EXPECT_EQ(error.m_cause, CFileException::notAFile) << path;
        EXPECT_EQ(error.m_strFileName, path);
    }
    ::close(writer);
}
