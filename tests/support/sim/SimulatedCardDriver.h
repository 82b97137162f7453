#pragma once

#include "support/sim/SimulatedCard.h"
#include "win32/DriverDevice.h"

#include <map>
#include <set>

// The instrument's kernel driver serving one simulated card, for the device table. Each control
// request needs its exact buffer sizes; the initialise request succeeds only with the card's own
// port address; requests other than initialise are served whether or not it came first. The
// slit takes 0 or 1 and the fine position 1 to 4096 (the full range, unlike the board's 12-bit
// register); other values fail. A test can make any request, or closing the device, fail.
class SimulatedCardDriver final : public DriverDevice {
public:
    explicit SimulatedCardDriver(SimulatedCard& card, int port = 0x300);

    void FailRequest(DWORD code) { failing_.insert(code); }
    void FailClose() { failClose_ = true; }
    int RequestCount(DWORD code) const;
    int LastInitialisedPort() const { return initialisedPort_; }

    bool IoControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                   DWORD& bytesReturned) override;
    bool Close() override { return !failClose_; }

private:
    bool Serve(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize, DWORD& bytesReturned);

    SimulatedCard& card_;
    int port_;
    int initialisedPort_ = 0;
    std::set<DWORD> failing_;
    bool failClose_ = false;
    std::map<DWORD, int> requests_;
};
