#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A built program run as a process of its own on the X server of DISPLAY, in `folder` (its
// working folder; its profile under folder/config, its output in folder/program.log), with the
// environment changes given (an empty value unsets the variable). Killed with its children if
// still running when this ends.
class ProgramProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    ProgramProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                   const Environment& changes = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The wait status once the process has ended, waiting up to `timeoutMs`; empty while it runs.
    std::optional<int> WaitForEnd(int timeoutMs);
    bool Running();
    // Sends the signal to the program alone.
    void Signal(int signal) const;
    std::string Log() const;
    std::string ConfigFolder() const { return folder_ + "/config"; }

private:
    std::string folder_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};
