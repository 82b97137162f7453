// The acceptance cases run on an Xvfb of their own and nowhere else: run again with no Xvfb or a
// broken one, the test program skips or fails, and never reaches the display it was given.
#include "acceptance/ProgramProcess.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

constexpr int kCeilingMs = 60000;
constexpr char kCaseOnTheDisplay[] = "PrivateDisplay.TheCasesRunOnAnXServerThatAnswers";
// No X server answers there.
constexpr char kDisplayOfTheEnvironment[] = ":4711";

TEST(PrivateDisplay, TheCasesRunOnAnXServerThatAnswers)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    EXPECT_EQ(xcb_connection_has_error(connection), 0);
    xcb_disconnect(connection);
}

struct XvfbRow {
    const char* name;
    // The Xvfb on PATH: none, or one that exits at once.
    bool brokenXvfb;
    bool required;
    const char* display;
    bool passes;
};

std::ostream& operator<<(std::ostream& out, const XvfbRow& row)
{
    return out << row.name;
}

class WithoutAWorkingXvfb : public ::testing::TestWithParam<XvfbRow> {};

TEST_P(WithoutAWorkingXvfb, TheSuiteSkipsOrFailsAndNeverUsesTheGivenDisplay)
{
    TemporaryFolder folder;
    const std::string bin = folder.Path() + "/bin";
    fs::create_directory(bin);
    if (GetParam().brokenXvfb) {
        std::ofstream(bin + "/Xvfb") << "#!/bin/sh\nexit 1\n";
        fs::permissions(bin + "/Xvfb", fs::perms::owner_all);
    }
    ProgramProcess suite(fs::read_symlink("/proc/self/exe").string(), {std::string("--gtest_filter=") + kCaseOnTheDisplay},
                         folder.Path(),
                         {{"PATH", bin},
                          {"DISPLAY", GetParam().display},
                          {"TAV_REQUIRE_XVFB", GetParam().required ? "1" : ""}});
    const std::optional<int> status = suite.WaitForEnd(kCeilingMs);
    ASSERT_TRUE(status.has_value());
    const std::string log = suite.Log();
    EXPECT_EQ(WIFEXITED(*status) && WEXITSTATUS(*status) == 0, GetParam().passes) << log;
    for (const char* outcome : {"[       OK ] ", "[  FAILED  ] "}) {
        EXPECT_EQ(log.find(outcome + std::string(kCaseOnTheDisplay)), std::string::npos) << "the case ran\n" << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutAWorkingXvfb,
    ::testing::Values(XvfbRow{"NoneInstalledSkipsEvenWithADisplay", false, false, kDisplayOfTheEnvironment, true},
                      XvfbRow{"NoneInstalledFailsWhereRequired", false, true, "", false},
                      XvfbRow{"OneThatDoesNotStartFails", true, false, kDisplayOfTheEnvironment, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
