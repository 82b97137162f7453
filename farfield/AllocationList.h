#pragma once

#include <cstddef>
#include <memory>

namespace dravenor {

// Typed, zero-filled blocks of the eigen solver's working memory, all released together. A block
// that cannot be had yields null and marks the list incomplete; nothing throws.
class AllocationList {
public:
    enum Kind : int {
        kDoubleVector = 0,      // n doubles
        kByteVector = 1,        // n elements of m bytes
        kDoubleMatrix = 2,      // n x m doubles, as n row pointers
        kIntMatrix = 3,         // n x m ints, as n row pointers
        kBlockMatrix = 4,       // n x m 128-byte elements (4 x 4 doubles), as n row pointers
        kTriangularBlocks = 5,  // n rows of 128-byte elements, row i holding i + 1 of them
        kPointMatrix = 6,       // n x m pointers, each to 3 doubles
    };

    // Null when not even the list itself can be had.
    static std::unique_ptr<AllocationList> Create();

    ~AllocationList();
    AllocationList(const AllocationList&) = delete;
    AllocationList& operator=(const AllocationList&) = delete;

    // The block's data (for matrices the row-pointer array), or null.
    void* Allocate(int kind, std::size_t n, std::size_t m = 0);
    // True while no allocation has failed.
    bool Complete() const { return !failed_; }

private:
    struct Node;
    AllocationList() = default;
    void* Fail();

    std::unique_ptr<Node> first_;  // the newest block comes first
    bool failed_ = false;
};

} // namespace dravenor
