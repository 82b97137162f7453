/*
 * Turns each card operation into one board library call addressed by the context's card index. The
 * object holds no state of its own, so a single instance serves every context. Done here means
 * only that the call was made, and StatusOf therefore reports success for it.
 */
#include "board/Trelvast.h"
#include "instrument/CardPath.h"

namespace {

// The board library's calls for the context's card index; they report no failures.
class BoardCardPath final : public CardPath {
public:
    PathResult SetSlit(const InstrumentContext& context, unsigned short slit) override
    {
        TrelvastSetSlit(context.cardIndex, slit);
        return PathResult::Done;
    }

    PathResult SetFine(const InstrumentContext& context, unsigned short value) override
    {
        TrelvastSetFine(context.cardIndex, value);
        return PathResult::Done;
    }

    PathResult SetGain(const InstrumentContext& context, unsigned short code) override
    {
        TrelvastSetGain(context.cardIndex, code);
        return PathResult::Done;
    }

    PathResult SpinMotor(const InstrumentContext& context, int on) override
    {
        TrelvastSpinMotor(context.cardIndex, on);
        return PathResult::Done;
    }

    PathResult ReadHead(const InstrumentContext& context, unsigned short& identifier) override
    {
        // Cleared first, so the caller sees 0 rather than an old value if the call writes nothing.
        identifier = 0;
        TrelvastGetHead(context.cardIndex, &identifier);
        return PathResult::Done;
    }

    PathResult ReadVersion(const InstrumentContext& context, short& version) override
    {
        version = 0;
        TrelvastGetBoardVer(context.cardIndex, &version);
        return PathResult::Done;
    }

    PathResult Arm(const InstrumentContext& context) override
    {
        TrelvastArmCard(context.cardIndex);
        return PathResult::Done;
    }

    PathResult PollReady(const InstrumentContext& context, int& ready) override
    {
        // Starting from 0 makes a poll that gets no answer read as not ready.
        ready = 0;
        TrelvastIsReady(context.cardIndex, &ready);
        return PathResult::Done;
    }

    PathResult ReadSamples(const InstrumentContext& context, unsigned short* samples) override
    {
        // The count is passed in 16 bits, so bufferPoints must not exceed 65535, and samples must
        // have room for that many values.
        TrelvastReadData(context.cardIndex, static_cast<unsigned short>(context.bufferPoints), samples);
        return PathResult::Done;
    }
};

} // namespace

CardPath& BoardPath()
{
    // Built on the first call and kept until the process ends; callers get a reference and must
    // not delete it.
    static BoardCardPath path;
    return path;
}
