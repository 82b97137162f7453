/*
 * Recycles large float arrays between owners. Return, the deleter of each Array handed out, puts
 * the array on a mutex-guarded shelf, and Take looks there for one of exactly the same count
 * before it allocates. The deleter carries the count, as the bare pointer does not tell its
 * length.
 */
#include "document/FloatShelf.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

struct Shelf {
    std::mutex mutex;
    // Oldest first; an empty slot has no array.
    std::array<std::unique_ptr<float[]>, FloatShelf::kCapacity> arrays;
    std::array<std::size_t, FloatShelf::kCapacity> counts{};
};

Shelf& TheShelf()
{
    static Shelf shelf;
    return shelf;
}

std::unique_ptr<float[]> TakeFromShelf(std::size_t count)
{
    Shelf& shelf = TheShelf();
    const std::lock_guard<std::mutex> lock(shelf.mutex);
    for (std::size_t slot = 0; slot < FloatShelf::kCapacity; ++slot) {
        if (shelf.arrays[slot] && shelf.counts[slot] == count) {
            // The move leaves the slot null; its old count stays behind but is ignored, because
            // the search tests the array first.
            return std::move(shelf.arrays[slot]);
        }
    }
    return nullptr;
}

} // namespace

void FloatShelf::Return::operator()(float* array) const
{
    std::unique_ptr<float[]> released(array);
    if (!released || count < kSmallestKept) {
        return;
    }
    Shelf& shelf = TheShelf();
    const std::lock_guard<std::mutex> lock(shelf.mutex);
    // Slot 0 moves to the back, where the assignment below frees what it held. Both lists turn
    // alike, so each count stays with its array.
    std::rotate(shelf.arrays.begin(), shelf.arrays.begin() + 1, shelf.arrays.end());
    std::rotate(shelf.counts.begin(), shelf.counts.begin() + 1, shelf.counts.end());
    shelf.arrays.back() = std::move(released);
    shelf.counts.back() = count;
}

FloatShelf::Array FloatShelf::Take(std::size_t count, ArrayStart start)
{
    std::unique_ptr<float[]> array = TakeFromShelf(count);
    if (!array) {
        return Array(ArrayOrFatal<float>(count, start).release(), Return{count});
    }
    // A shelved array still holds its last owner's values.
    if (start == ArrayStart::zeroed) {
        std::fill(array.get(), array.get() + count, 0.0f);
    }
    return Array(array.release(), Return{count});
}
