#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in a terminal) turned into a call on the GUI
// thread: the handler only writes a byte to a pipe, whose reading end the event loop watches.
// While this lives the two signals no longer end the process; afterwards they do again.
class TerminationSignals final : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Drain();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
