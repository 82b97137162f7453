/*
 * Serves driver requests by checking their buffers and then calling the card directly, without
 * going through its registers. IoControl counts the request and applies any forced failure before
 * Serve decodes it, so a forced failure never touches the card. Settings copy a value in, queries
 * copy one out, and a scan runs as arm, ready polls, then a block read of the whole memory.
 */
#include "support/sim/SimulatedCardDriver.h"

#include <cstdint>
#include <cstring>

namespace {

// The driver's own request numbers: device type 0x8890, buffered, any access.
constexpr DWORD Request(DWORD function)
{
    // The function number sits above the two low method bits: 0x801 becomes 0x88902004. It is
    // constexpr so that the results can serve as case labels.
    return 0x88900000u | function << 2;
}

template <typename T>
bool Take(const void* input, DWORD inputSize, T& value)
{
    // Sizes must match exactly, so a 16-bit value sent to a 32-bit request fails and leaves the
    // target untouched.
    if (input == nullptr || inputSize != sizeof(T)) {
        return false;
    }
    std::memcpy(&value, input, sizeof(T));
    return true;
}

template <typename T>
bool Give(void* output, DWORD outputSize, T value, DWORD& bytesReturned)
{
    if (output == nullptr || outputSize != sizeof(T)) {
        return false;
    }
    std::memcpy(output, &value, sizeof(T));
    bytesReturned = sizeof(T);
    return true;
}

} // namespace

SimulatedCardDriver::SimulatedCardDriver(SimulatedCard& card, int port) : card_(card), port_(port) {}

int SimulatedCardDriver::RequestCount(DWORD code) const
{
    // Looks the code up without operator[], which would insert an entry and cannot be used on a
    // const map.
    const auto found = requests_.find(code);
    return found == requests_.end() ? 0 : found->second;
}

bool SimulatedCardDriver::IoControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                                    DWORD& bytesReturned)
{
    // Counted first, so refused and unknown requests show up in RequestCount too.
    ++requests_[code];
    bytesReturned = 0;
    return failing_.count(code) == 0 && Serve(code, input, inputSize, output, outputSize, bytesReturned);
}

bool SimulatedCardDriver::Serve(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                                DWORD& bytesReturned)
{
    std::int32_t word32 = 0;
    std::uint16_t word16 = 0;
    switch (code) {
    case Request(0x801):
        if (!Take(input, inputSize, word32) || word32 != port_) {
            return false;
        }
        initialisedPort_ = word32;
        return true;
    case Request(0x80B):
        if (!Take(input, inputSize, word32)) {
            return false;
        }
        card_.SetMotor(word32 != 0);
        return true;
    case Request(0x80C):
        if (!Take(input, inputSize, word16) || word16 > 1) {
            return false;
        }
        card_.SetSlitSelected(word16 == 1);
        return true;
    case Request(0x80D):
        if (!Take(input, inputSize, word16) || word16 < 1 || word16 > 4096) {
            return false;
        }
        card_.SetFinePosition(word16);
        return true;
    case Request(0x80E):
        if (!Take(input, inputSize, word16)) {
            return false;
        }
        card_.LoadGainCode(word16);
        return true;
    case Request(0x815):
        return inputSize == 0 && Give(output, outputSize, static_cast<std::uint16_t>(card_.HeadId()), bytesReturned);
    case Request(0x816):
        return inputSize == 0 && Give(output, outputSize, static_cast<std::int16_t>(card_.Version()), bytesReturned);
    case Request(0x81F):
        // Each request here advances the card's poll count, and this is what completes a scan;
        // without such polls the card stays busy.
        return inputSize == 0 && Give(output, outputSize, std::uint32_t{card_.PollReady() ? 1u : 0u}, bytesReturned);
    case Request(0x820):
        if (inputSize != 0 || outputSize != 0) {
            return false;
        }
        card_.Arm();
        return true;
    case Request(0x821): {
        const auto& memory = card_.Memory();
        // The input is a count of samples and the output size is in bytes: a 4096-sample card
        // needs 4096 in and 8192 bytes out. The copy ignores the card's read pointer and its busy
        // state, so before completion it returns what memory held earlier.
        if (!Take(input, inputSize, word16) || word16 != memory.size() || output == nullptr ||
            outputSize != memory.size() * sizeof(unsigned short)) {
            return false;
        }
        std::memcpy(output, memory.data(), outputSize);
        bytesReturned = outputSize;
        return true;
    }
    default:
        return false;
    }
}
