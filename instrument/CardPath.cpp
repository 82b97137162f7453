/*
 * Selects the implementation that carries out a context's card operations, and supplies a fallback
 * that does nothing when the interface field names neither real path. The choice is made afresh on
 * each call, so a change to the field takes effect at the next lookup.
 */
#include "instrument/CardPath.h"

namespace {

class NoCardPath final : public CardPath {
public:
    PathResult SetSlit(const InstrumentContext&, unsigned short) override { return PathResult::NoCard; }
    PathResult SetFine(const InstrumentContext&, unsigned short) override { return PathResult::NoCard; }
    PathResult SetGain(const InstrumentContext&, unsigned short) override { return PathResult::NoCard; }
    PathResult SpinMotor(const InstrumentContext&, int) override { return PathResult::NoCard; }
    // The output arguments stay untouched here, so a caller must initialise them or check for
    // NoCard. StatusOf maps NoCard to success, not to a failed request.
    PathResult ReadHead(const InstrumentContext&, unsigned short&) override { return PathResult::NoCard; }
    PathResult ReadVersion(const InstrumentContext&, short&) override { return PathResult::NoCard; }
    PathResult Arm(const InstrumentContext&) override { return PathResult::NoCard; }
    PathResult PollReady(const InstrumentContext&, int&) override { return PathResult::NoCard; }
    PathResult ReadSamples(const InstrumentContext&, unsigned short*) override { return PathResult::NoCard; }
};

} // namespace

CardPath& PathOf(const InstrumentContext& context)
{
    static NoCardPath noCard;
    switch (context.cardInterface) {
    case kInterfaceDriver:
        return DriverPath();
    case kInterfaceBoard:
        return BoardPath();
    default:
        return noCard;
    }
}
