/*
 * Carries a signal out of its handler through a pipe: the handler writes a byte, the notifier
 * wakes the event loop, and Drain empties the pipe and runs the callback as ordinary code. The
 * pipe and the handlers are process-wide, so only one instance may live at a time. Handlers are
 * installed last and removed first, so none writes to a pipe that is not open.
 */
#include "mfc/TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> kSignals = {SIGTERM, SIGINT};

// The pipe the handler writes to: [0] read by the loop, [1] written by the handler.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalByte(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void SetHandlers(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal))
{
    // Non-blocking, so a full pipe cannot hang the handler and an empty one ends Drain's loop. On
    // failure the signals keep their former effect, and the null notifier_ tells the destructor
    // there is nothing to undo.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    SetHandlers(WriteSignalByte);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_) {
        return;
    }
    SetHandlers(SIG_DFL);
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::Drain()
{
    std::array<char, 16> bytes{};
    // Signals that arrive before this runs share one callback.
    while (::read(signalPipe[0], bytes.data(), bytes.size()) > 0) {
    }
    onSignal_();
}
