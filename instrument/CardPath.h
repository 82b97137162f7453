#pragma once

#include "instrument/InstrumentContext.h"

// What became of a card operation: done, a failed request, or no card to act on (a context
// whose initialisation failed).
enum class PathResult { Done, Failed, NoCard };

// One way to the card: the kernel driver's control requests or the board library's calls.
class CardPath {
public:
    virtual ~CardPath() = default;
    virtual PathResult SetSlit(const InstrumentContext& context, unsigned short slit) = 0;
    virtual PathResult SetFine(const InstrumentContext& context, unsigned short value) = 0;
    virtual PathResult SetGain(const InstrumentContext& context, unsigned short code) = 0;
    virtual PathResult SpinMotor(const InstrumentContext& context, int on) = 0;
    virtual PathResult ReadHead(const InstrumentContext& context, unsigned short& identifier) = 0;
    virtual PathResult ReadVersion(const InstrumentContext& context, short& version) = 0;
    virtual PathResult Arm(const InstrumentContext& context) = 0;
    virtual PathResult PollReady(const InstrumentContext& context, int& ready) = 0;
    // Fills context.bufferPoints samples.
    virtual PathResult ReadSamples(const InstrumentContext& context, unsigned short* samples) = 0;
};

// The path the context's interface field selects.
CardPath& PathOf(const InstrumentContext& context);
CardPath& DriverPath();
CardPath& BoardPath();

// The status an operation leaves after one request.
inline int StatusOf(PathResult result)
{
    return result == PathResult::Failed ? kInstrumentRequestFailed : kInstrumentSuccess;
}
