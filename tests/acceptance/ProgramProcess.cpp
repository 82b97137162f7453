/*
 * Runs a program in a forked child and follows it to its end. The child sets up its process group,
 * log, folder and environment before it becomes the program. Running collects the wait status once
 * and stores it in status_, and WaitForEnd and the destructor both go through it, so a process
 * already reaped is not waited for or killed again.
 */
#include "acceptance/ProgramProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

[[noreturn]] void RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder, const ProgramProcess::Environment& changes)
{
    ::setpgid(0, 0);
    const int log = ::open((folder + "/program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    // From here on a relative program path is looked up in this folder. _exit leaves without
    // running the exit handlers copied from the parent.
    if (::chdir(folder.c_str()) != 0) {
        ::_exit(126);
    }
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // As in the test program: the GL driver keeps its allocations to the end of the process.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // Applied after the settings above, so the caller can override or unset them too.
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            ::unsetenv(name.c_str());
        } else {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& folder, const Environment& changes)
    : folder_(folder)
{
    pid_ = ::fork();
    if (pid_ == 0) {
        RunProgram(program, arguments, folder, changes);
    }
    // Parent and child both set the group, so it exists whichever of them runs first, and the
    // destructor can kill by the negative id.
    if (pid_ > 0) {
        ::setpgid(pid_, pid_);
    }
}

ProgramProcess::~ProgramProcess()
{
    if (Running()) {
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool ProgramProcess::Running()
{
    // After waitpid has reaped the child its id may be given to another process, so the stored
    // status ends all further asking.
    if (pid_ <= 0 || status_) {
        return false;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

void ProgramProcess::Signal(int signal) const
{
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

std::optional<int> ProgramProcess::WaitForEnd(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
    }
    // A last look catches a process that ended just as the time ran out.
    Running();
    return status_;
}

std::string ProgramProcess::Log() const
{
    std::ostringstream text;
    text << std::ifstream(folder_ + "/program.log").rdbuf();
    return text.str();
}
