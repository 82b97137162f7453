/*
 * Keeps result arrays alive in one process-wide object; Reserve must precede Hold, whose noexcept
 * would turn a failed allocation into termination.
 */
#include "fibre/ResultSlots.h"

#include "fibre/Varnock.h"

void ResultSlots::Reserve()
{
    for (auto& slot : held_) {
        slot.reserve(slot.size() + 1);
    }
}

float* ResultSlots::Hold(Slot slot, std::vector<float>&& values) noexcept
{
    // Growing the outer vector moves the inner ones without moving their buffers, so earlier
    // pointers stay valid.
    held_[slot].push_back(std::move(values));
    return held_[slot].back().data();
}

void ResultSlots::Release() noexcept
{
    for (auto& slot : held_) {
        slot.clear();
        slot.shrink_to_fit();
    }
}

ResultSlots& HeldResults()
{
    static ResultSlots slots;
    return slots;
}

void Varnock_ReleaseMemory()
{
    HeldResults().Release();
}
