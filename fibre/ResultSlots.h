#pragma once

#include <vector>

// The arrays the library hands out. A producing call adds its arrays to a slot and never frees
// what the slot already holds, so every pointer a caller got stays valid until Release.
class ResultSlots {
public:
    enum Slot { kValues = 0, kAngles = 1, kSlotCount = 2 };

    // Makes room for one more array in every slot, so that the Hold calls after it cannot fail.
    void Reserve();
    float* Hold(Slot slot, std::vector<float>&& values) noexcept;
    void Release() noexcept;

private:
    std::vector<std::vector<float>> held_[kSlotCount];
};

// The library's one set of slots.
ResultSlots& HeldResults();
