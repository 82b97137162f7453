#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace dravenor {

// Ends the process with "Not enough memory": the library's answer to working memory it cannot have.
[[noreturn]] void NotEnoughMemory();

// A zero-filled working array of a computation. An allocation that fails ends the process instead
// of returning: callers never see a missing array.
template <typename T>
class WorkArray {
    static_assert(std::is_trivial_v<T>, "work arrays hold plain values");

public:
    explicit WorkArray(std::size_t count)
        : data_(static_cast<T*>(std::calloc(count > 0 ? count : 1, sizeof(T)))), count_(count)
    {
        if (!data_) {
            NotEnoughMemory();
        }
    }

    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T& operator[](std::size_t i) { return data_.get()[i]; }
    const T& operator[](std::size_t i) const { return data_.get()[i]; }
    std::size_t size() const { return count_; }

private:
    struct FreeMemory {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T, FreeMemory> data_;
    std::size_t count_;
};

} // namespace dravenor
