/*
 * Checks how log text is pieced together, how delimiters map to numbers and names, and which paths
 * a log output agrees to open. The text checks compare plain function results. The output checks
 * use real files in a temporary folder, a named pipe and a pseudo-terminal, so a refusal by the
 * operating system counts as well. A null result from opening stands for a refusal, and bytes
 * written are read back from the file or the far end of the line. Conversions between dialog
 * values and stored tenths are covered at the end.
 */
#include "resources/StringTable.h"
#include "support/FileText.h"
#include "support/TemporaryFolder.h"
#include "views/beamstats/BeamDataSettings.h"
#include "views/beamstats/BeamLog.h"
#include "views/beamstats/BeamStatParamsDlg.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <pty.h>
#include <unistd.h>

namespace {

class BeamLogTest : public ::testing::Test {
protected:
    BeamLogTest() { InstallStringTable(); }
    TemporaryFolder folder;
};

TEST_F(BeamLogTest, PiecesForEveryDelimiter)
{
    const std::uint32_t valueMeanMax = kShowValue | kShowMean | kShowMax;
    const struct {
        std::uint32_t delimiter;
        const char* cell;
        const char* header;
    } cases[] = {
        {1, "3.0\r\n", "\"R\"\r\n\"Mean\"\r\n\"Max\"\r\n"},
        {2, "3.0\t", "\"R\"\t\"Mean\"\t\"Max\"\t"},
        {3, "3.0;", "\"R\";\"Mean\";\"Max\";"},
        {4, "3.0,", "\"R\",\"Mean\",\"Max\","},
        {5, "3.0 ", "\"R\" \"Mean\" \"Max\" "},
        {0, "3.0\r\n", "\"R\"\r\n\"Mean\"\r\n\"Max\"\r\n"},
    };
    for (const auto& c : cases) {
        // A value piece is the text followed by the separator, while a header piece with the
        // statistics flag spreads into one quoted column per shown statistic. Delimiter 0 gives
        // the same result as 1, a line break.
        EXPECT_EQ(LogPiece("3.0", false, false, c.delimiter, valueMeanMax), c.cell) << c.delimiter;
        EXPECT_EQ(LogPiece("R", true, true, c.delimiter, valueMeanMax), c.header) << c.delimiter;
    }
    EXPECT_EQ(LogPiece("Time", true, false, 4, kShowValue), "\"Time\",");
    EXPECT_EQ(LogPiece("R", true, true, 4, kShowMean | kShowMinLimit | kShowMaxLimit),
              "\"Mean\",\"Min Limit\",\"Max Limit\",")
        << "without Value the row name is left out";
    EXPECT_EQ(LogPiece("R", false, true, 4, kShowValue), "") << "a header piece that is not quoted";
}

TEST_F(BeamLogTest, DelimiterNamesAreExact)
{
    // Names match by exact case, so "comma" falls back to 1 just as "" and "Pipe" do.
    const struct {
        const char* name;
        std::uint32_t delimiter;
    } cases[] = {{"Comma", 4}, {"Semicolon", 3}, {"Space", 5}, {"Tab", 2}, {"comma", 1}, {"", 1}, {"Pipe", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(DelimiterFromName(c.name), c.delimiter) << c.name;
    }
    EXPECT_EQ(DelimiterName(4), "Comma");
    EXPECT_EQ(DelimiterName(1), "");
    EXPECT_EQ(DelimiterName(6), "");
}

TEST_F(BeamLogTest, NewFileIsCreatedExistingOneAppendedAndCounted)
{
    const std::string fresh = folder.Path() + "/fresh.plg";
    int count = -1;
    auto created = LogOutput::OpenFile(fresh, &count);
    ASSERT_NE(created, nullptr);
    // The count started at -1, so 0 shows that opening a new file sets it.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(created->Write("a,\r\n"));
    created.reset();

    const std::string existing = folder.Path() + "/old.plg";
    // Ten line feeds and a tail without one count as 10: line feeds are counted, not lines begun.
    // The tail also shows that appending adds no break of its own, giving "tailnew".
    std::ofstream(existing, std::ios::binary) << std::string(10, '\n') << "tail";
    auto appended = LogOutput::OpenFile(existing, &count);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(count, 10);
    appended->Write("new");
    appended.reset();
    EXPECT_EQ(FileText(existing), std::string(10, '\n') + "tailnew");

    EXPECT_EQ(LogOutput::OpenFile(folder.Path() + "/missing/x.plg", &count), nullptr);
    EXPECT_EQ(LogOutput::OpenFile(folder.Path(), &count), nullptr) << "a folder is neither opened nor replaced";
}

// A pipe with a writer that waits, the endless zero device, a link to it: none is a log, and none
// may keep the program waiting (the alarm ends a child that would wait for ever).
TEST_F(BeamLogTest, OnlyRegularFilesAreLogFiles)
{
    const std::string pipe = folder.Path() + "/pipe.plg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = folder.Path() + "/zero.plg";
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero"), link}) {
        // Each attempt runs in a child process that exits with 0 only if opening returned null. A
        // child ended by the alarm's signal does not count as an exit with code 0, so waiting
        // fails the test too. Opening the pipe for both reading and writing does not block on
        // Linux and keeps a writer present.
        EXPECT_EXIT(
            {
                ::alarm(20);
                const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
                int count = -1;
                const bool opened = LogOutput::OpenFile(path, &count) != nullptr;
                ::close(writer);
                std::exit(opened ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << path;
    }
}

TEST_F(BeamLogTest, OnlySerialDevicesAreOpenedAsPorts)
{
    // Port numbers start at 1 and device numbers at 0, so COM12 becomes ttyS11 and COM0 has no
    // device. Case is ignored and the colon may be missing, but text after it is refused.
    EXPECT_EQ(LogOutput::PortDevicePath("COM1:"), "/dev/ttyS0");
    EXPECT_EQ(LogOutput::PortDevicePath("com12"), "/dev/ttyS11");
    EXPECT_EQ(LogOutput::PortDevicePath("COM0:"), "");
    EXPECT_EQ(LogOutput::PortDevicePath("data.txt"), "");
    EXPECT_EQ(LogOutput::PortDevicePath("COM1:x"), "");

    const std::string plain = folder.Path() + "/not-a-port";
    std::ofstream(plain) << "keep";
    EXPECT_EQ(LogOutput::OpenPort(plain), nullptr);
    EXPECT_EQ(LogOutput::OpenPort("/dev/null"), nullptr) << "a character device that is no terminal";
    EXPECT_EQ(LogOutput::OpenPort("../../etc/passwd"), nullptr);
    EXPECT_EQ(FileText(plain), "keep");

    int master = -1;
    int slave = -1;
    char name[128] = {};
    // A pseudo-terminal stands in for a serial line: its slave side is a terminal with a device
    // path, and what is written there can be read from the master.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    auto port = LogOutput::OpenPort(name);
    ASSERT_NE(port, nullptr) << name;
    EXPECT_TRUE(port->Write("1.0,\r\n"));
    // Waiting at most ten seconds here keeps the following read from blocking for ever if nothing
    // was sent.
    pollfd readable{master, POLLIN, 0};
    ASSERT_EQ(::poll(&readable, 1, 10000), 1) << "nothing reached the other end of the line";
    char received[16] = {};
    EXPECT_GT(::read(master, received, sizeof received - 1), 0);
    ::close(slave);
    ::close(master);
}

TEST(BeamParameterConversions, RoundingAndTruncationRules)
{
    // Percentages round to the nearest tenth: 13.54 is 135.4 tenths and gives 135, 13.56 is 135.6
    // and gives 136.
    EXPECT_EQ(PercentToTenths(13.54f), 135);
    EXPECT_EQ(PercentToTenths(13.56f), 136);
    EXPECT_EQ(PercentToTenths(100.0f), 1000);
    // Angles are cut towards zero, so -12.37 gives -123, not -124. The float 2.3f lies just below
    // 2.3, so cutting its exact product with ten would give 22; the expected 23 guards against
    // that.
    const struct {
        float degrees;
        std::int16_t tenths;
    } angles[] = {{-12.37f, -123}, {12.37f, 123}, {0.7f, 7}, {-0.7f, -7}, {2.3f, 23}, {90.0f, 900}, {0.0f, 0}};
    for (const auto& a : angles) {
        EXPECT_EQ(DegreesToTenths(a.degrees), a.tenths) << a.degrees;
    }
    EXPECT_EQ(WithLogExtension(""), ".plg");
    EXPECT_EQ(WithLogExtension("/tmp/run"), "/tmp/run.plg");
    // A dot in a folder name is enough for the path to be left as it is.
    EXPECT_EQ(WithLogExtension("/tmp/v1.2/run"), "/tmp/v1.2/run");
    EXPECT_EQ(WithLogExtension("run.txt"), "run.txt");
}

} // namespace
