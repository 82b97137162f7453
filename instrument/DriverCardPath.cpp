/*
 * Carries out card operations as control requests on the context's open device handle. The public
 * methods only pack their arguments and unpack answers; all of them end in Request, the one place
 * that checks the handle and calls the driver. No state is kept between calls, so one shared
 * object serves every context.
 */
#include "instrument/CardPath.h"
#include "instrument/DriverControlCode.h"

#include <cstdint>

namespace {

// Control requests to the kernel driver's device; no open device fails every request.
class DriverCardPath final : public CardPath {
public:
    PathResult SetSlit(const InstrumentContext& context, unsigned short slit) override
    {
        return SendWord(context, kControlSlit, slit);
    }

    PathResult SetFine(const InstrumentContext& context, unsigned short value) override
    {
        return SendWord(context, kControlFine, value);
    }

    PathResult SetGain(const InstrumentContext& context, unsigned short code) override
    {
        return SendWord(context, kControlGain, code);
    }

    PathResult SpinMotor(const InstrumentContext& context, int on) override
    {
        // A fixed 32-bit copy gives the request an address to read from and a size that does not
        // depend on int.
        std::int32_t flag = on;
        return Request(context, kControlMotor, &flag, sizeof flag, nullptr, 0);
    }

    PathResult ReadHead(const InstrumentContext& context, unsigned short& identifier) override
    {
        // The answer starts at 0 and is copied out even after a failure, so a failed read leaves 0
        // in identifier instead of an old value.
        std::uint16_t answer = 0;
        const PathResult result = Request(context, kControlHead, nullptr, 0, &answer, sizeof answer);
        identifier = answer;
        return result;
    }

    PathResult ReadVersion(const InstrumentContext& context, short& version) override
    {
        std::int16_t answer = 0;
        const PathResult result = Request(context, kControlVersion, nullptr, 0, &answer, sizeof answer);
        version = answer;
        return result;
    }

    PathResult Arm(const InstrumentContext& context) override
    {
        return Request(context, kControlArm, nullptr, 0, nullptr, 0);
    }

    PathResult PollReady(const InstrumentContext& context, int& ready) override
    {
        std::uint32_t answer = 0;
        const PathResult result = Request(context, kControlReady, nullptr, 0, &answer, sizeof answer);
        // Any nonzero answer becomes 1, so callers can rely on 0 or 1; a failed request gives 0.
        ready = answer != 0 ? 1 : 0;
        return result;
    }

    PathResult ReadSamples(const InstrumentContext& context, unsigned short* samples) override
    {
        // The driver is told the number of samples, while the output size is in bytes: 1000 points
        // make a buffer of 2000 bytes. The samples array must be at least that large, and
        // bufferPoints must fit in 16 bits.
        std::uint16_t points = static_cast<std::uint16_t>(context.bufferPoints);
        return Request(context, kControlRead, &points, sizeof points, samples,
                       static_cast<DWORD>(context.bufferPoints * sizeof(unsigned short)));
    }

private:
    static PathResult SendWord(const InstrumentContext& context, DWORD code, std::uint16_t word)
    {
        // word is this function's own copy, and its address stays valid until Request returns.
        return Request(context, code, &word, sizeof word, nullptr, 0);
    }

    static PathResult Request(const InstrumentContext& context, DWORD code, void* input, DWORD inputSize,
                              void* output, DWORD outputSize)
    {
        // Tested before the call, so a context without a device gets Failed, which StatusOf
        // reports as an error, unlike NoCard.
        if (context.device == nullptr) {
            return PathResult::Failed;
        }
        // DeviceIoControl needs this address because no OVERLAPPED structure is passed. The count
        // is not examined, so a short answer still gives Done.
        DWORD returned = 0;
        const BOOL done = DeviceIoControl(context.device, code, input, inputSize, output, outputSize, &returned, nullptr);
        return done ? PathResult::Done : PathResult::Failed;
    }
};

} // namespace

CardPath& DriverPath()
{
    static DriverCardPath path;
    return path;
}
