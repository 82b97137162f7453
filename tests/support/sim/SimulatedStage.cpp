/*
 * Plays a serial device on the master side of a pseudo-terminal, read by one worker thread. Bytes
 * go from the poll loop to Take, which records them for the test and cuts them into lines at
 * carriage returns; Execute then stores a selected code or runs it, and Answer replies as the
 * current behaviour asks. The received bytes and the status reply are shared with the test's
 * threads under one lock and the behaviour is atomic, while the selected code and the unfinished
 * line are touched by the worker alone.
 */
#include "support/sim/SimulatedStage.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {

struct AcknowledgedCodes {
    char letter;
    std::initializer_list<int> codes;
};

const AcknowledgedCodes kStageCommands[] = {
    {'P', {200, 220, 240}},
    {'N', {300, 320, 340, 360, 380, 400, 420, 440, 460, 480, 500, 520, 540, 560, 1200}},
    {'D', {600}},
    {'B', {1220}},
};

constexpr int kStatusCode = 1220;

// A failed query counts as nothing queued, so WaitUntilDrained then runs out its arrival wait and
// skips the read wait.
int QueuedOn(int descriptor)
{
    int queued = 0;
    return ::ioctl(descriptor, FIONREAD, &queued) == 0 ? queued : 0;
}

} // namespace

SimulatedStage::SimulatedStage(Behaviour behaviour) : behaviour_(behaviour)
{
    std::array<char, 128> name{};
    if (::openpty(&master_, &slave_, name.data(), nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    deviceName_ = name.data();
    stopEvent_ = ::eventfd(0, EFD_CLOEXEC);
    // The thread starts last because Run uses both descriptors at once.
    worker_ = std::thread([this] { Run(); });
}

SimulatedStage::~SimulatedStage()
{
    // An eventfd takes an eight-byte number. Writing it wakes the poll, which has no timeout of
    // its own, and the descriptors are closed only after the join so that the worker never uses a
    // closed one.
    const std::uint64_t stop = 1;
    (void)::write(stopEvent_, &stop, sizeof stop);
    worker_.join();
    ::close(stopEvent_);
    ::close(slave_);
    ::close(master_);
}

std::string SimulatedStage::Received() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return received_;
}

std::string SimulatedStage::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> hold(lock_);
    // The condition is tested before the first wait, so bytes that came earlier count too. After a
    // timeout the result may be shorter than asked for.
    receivedChanged_.wait_for(hold, timeout, [&] { return received_.size() >= count; });
    return received_;
}

void SimulatedStage::SetStatusReply(const std::string& reply)
{
    const std::lock_guard<std::mutex> hold(lock_);
    statusReply_ = reply;
}

std::string SimulatedStage::StatusReply() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return statusReply_;
}

char SimulatedStage::AcknowledgementOf(int code)
{
    for (const AcknowledgedCodes& entry : kStageCommands) {
        for (const int known : entry.codes) {
            if (known == code) {
                return entry.letter;
            }
        }
    }
    return '\0';
}

void SimulatedStage::Run()
{
    std::array<pollfd, 2> watched{{{master_, POLLIN, 0}, {stopEvent_, POLLIN, 0}}};
    std::array<char, 256> bytes{};
    while (::poll(watched.data(), watched.size(), -1) >= 0 && watched[1].revents == 0) {
        if (watched[0].revents & POLLIN) {
            const ssize_t got = ::read(master_, bytes.data(), bytes.size());
            if (got > 0) {
                Take(bytes.data(), static_cast<std::size_t>(got));
            }
        }
    }
}

void SimulatedStage::Take(const char* bytes, std::size_t count)
{
    {
        // The lock ends with this block: Execute may call StatusReply, which takes the same
        // non-recursive mutex and would deadlock.
        const std::lock_guard<std::mutex> hold(lock_);
        received_.append(bytes, count);
    }
    receivedChanged_.notify_all();
    for (std::size_t i = 0; i < count; ++i) {
        // The unfinished line outlives the call, so "Y 6" in one read and "00\r" in the next still
        // make "Y 600".
        if (bytes[i] != '\r') {
            pendingLine_ += bytes[i];
            continue;
        }
        Execute(pendingLine_);
        pendingLine_.clear();
    }
}

void SimulatedStage::Execute(const std::string& command)
{
    // "Y 600" selects 600 and gets no answer. Text that is no number selects 0, which has no
    // letter, so a later "X" stays unanswered.
    if (command.size() > 2 && command.compare(0, 2, "Y ") == 0) {
        selectedCode_ = std::atoi(command.c_str() + 2);
        return;
    }
    const char letter = AcknowledgementOf(selectedCode_);
    if (command != "X" || letter == '\0') {
        return;
    }
    Answer(selectedCode_ == kStatusCode ? StatusReply() : std::string{letter, '\r'});
}

void SimulatedStage::Answer(const std::string& reply)
{
    switch (behaviour_.load()) {
    case Behaviour::Answering:
        Send(reply);
        break;
    case Behaviour::Silent:
        break;
    case Behaviour::NoiseFirst:
        Send(kNoise);
        WaitUntilDrained();
        Send(reply);
        break;
    }
}

// The line delivers the stray bytes a moment after they are sent: wait until they arrived at
// the port (or a moment passed) and then until the port has read them.
void SimulatedStage::WaitUntilDrained()
{
    using std::chrono::steady_clock;
    const auto arrivalDeadline = steady_clock::now() + std::chrono::milliseconds(50);
    while (QueuedOn(slave_) == 0 && steady_clock::now() < arrivalDeadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // The limit keeps the worker from hanging here when nobody reads the port.
    const auto readDeadline = steady_clock::now() + std::chrono::seconds(2);
    while (QueuedOn(slave_) > 0 && steady_clock::now() < readDeadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void SimulatedStage::Send(const std::string& bytes)
{
    (void)::write(master_, bytes.data(), bytes.size());
}
