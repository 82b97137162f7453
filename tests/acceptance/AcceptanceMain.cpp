// Entry point of the acceptance tests: each test starts the program itself (its application
// object makes the QApplication) on an X server of its own with real OpenGL, so cases run side
// by side without sharing a screen, a focus or a clipboard. They never run on the display of the
// environment: without Xvfb they are skipped, or fail where TAV_REQUIRE_XVFB is set (as the test
// script sets it); an Xvfb that does not start fails them.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// On X the desktop bus and the GL driver keep allocations to the end of the process, and the
// driver is unloaded before the leak check, so its leaks cannot be told apart by library name.
// Freed memory is overwritten: Qt, built without the sanitizer, then fails at once on an object
// of ours deleted under it instead of reading its stale bytes.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "detect_leaks=0:max_free_fill_size=4096:free_fill_byte=190";
}

namespace {

constexpr int kServerStartMs = 20000;

bool XvfbInstalled()
{
    std::istringstream folders(qEnvironmentVariable("PATH").toStdString());
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((folder + "/Xvfb").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// An Xvfb of this process (it dies with it) on the first free display.
class PrivateXServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!XvfbInstalled()) {
            if (!qEnvironmentVariableIsEmpty("TAV_REQUIRE_XVFB")) {
                FAIL() << "Xvfb is not installed, and TAV_REQUIRE_XVFB asks for it";
            }
            GTEST_SKIP() << "the acceptance cases run on an Xvfb of their own: install Xvfb";
        }
        ASSERT_TRUE(StartServer()) << "Xvfb did not start; the cases do not run on another display";
    }

    void TearDown() override
    {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }

private:
    bool StartServer()
    {
        int ready[2];
        if (::pipe(ready) != 0) {
            return false;
        }
        const pid_t parent = ::getpid();
        server_ = ::fork();
        if (server_ == 0) {
            ::close(ready[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) {
                ::_exit(1);
            }
            // Quiet about the displays it finds taken.
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(ready[1]);
            // TAV_XVFB_SCREEN and TAV_XVFB_DPI set the screen, for the cases of a high-density desktop.
            const char* screen = std::getenv("TAV_XVFB_SCREEN");
            const char* dpi = std::getenv("TAV_XVFB_DPI");
            // No reset when the last client leaves: a case that runs one session after another
            // connects again at once, and a resetting server refuses it.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen != nullptr ? screen : "1280x1024x24",
                     "-nolisten", "tcp", "-noreset", dpi != nullptr ? "-dpi" : nullptr, dpi, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        std::string display;
        pollfd waiting{ready[0], POLLIN, 0};
        char c = 0;
        while (server_ > 0 && ::poll(&waiting, 1, kServerStartMs) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') {
            display += c;
        }
        ::close(ready[0]);
        if (display.empty()) {
            TearDown();
            server_ = 0;
            return false;
        }
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        return true;
    }

    pid_t server_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PrivateXServer);
    return RUN_ALL_TESTS();
}
