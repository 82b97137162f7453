#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A rotation stage on the far end of a pseudo-terminal. Open DeviceName() as its serial port.
// The stage takes "Y <code>\r" to select a command and "X\r" to run it, and answers each run
// with the command's acknowledgement letter and a carriage return; the status command 1220
// answers the status reply ("B 0\r" until set). Every byte it receives is kept for the test.
class SimulatedStage {
public:
    enum class Behaviour {
        Answering,
        Silent,     // reads everything, answers nothing
        NoiseFirst, // sends stray bytes, waits until they were read, then answers
    };

    explicit SimulatedStage(Behaviour behaviour = Behaviour::Answering);
    ~SimulatedStage();
    SimulatedStage(const SimulatedStage&) = delete;
    SimulatedStage& operator=(const SimulatedStage&) = delete;

    const std::string& DeviceName() const { return deviceName_; }

    void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    // The whole answer to the status command, e.g. "B 2\r" (bit 1 of the number: not ready).
    void SetStatusReply(const std::string& reply);

    // Every byte received so far.
    std::string Received() const;
    // Waits until at least `count` bytes were received or the timeout passed; returns them all.
    std::string WaitForReceived(std::size_t count,
                                std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The acknowledgement the stage gives a command code; '\0' for a code it does not know.
    static char AcknowledgementOf(int code);

    static constexpr const char* kNoise = "x?";

private:
    void Run();
    void Take(const char* bytes, std::size_t count);
    void Execute(const std::string& command);
    std::string StatusReply() const;
    void Answer(const std::string& reply);
    void WaitUntilDrained();
    void Send(const std::string& bytes);

    int master_ = -1;
    int slave_ = -1; // kept open so the line stays up between openings of the port
    int stopEvent_ = -1;
    std::string deviceName_;
    std::atomic<Behaviour> behaviour_;
    std::string statusReply_ = "B 0\r";
    int selectedCode_ = 0;
    std::string pendingLine_;

    mutable std::mutex lock_; // guards the received bytes and the status reply
    mutable std::condition_variable receivedChanged_;
    std::string received_;

    std::thread worker_;
};
