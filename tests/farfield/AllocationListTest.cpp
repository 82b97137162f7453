/*
 * Checks that each kind of block an AllocationList hands out is zero-filled and has the expected
 * shape, and that a refused request is remembered. The tests free none of the pointers they get
 * and use them only while the list exists.
 */
#include "farfield/AllocationList.h"

#include <gtest/gtest.h>

using dravenor::AllocationList;

namespace {

// Compares with a value-initialised T, so one helper serves double, int and byte rows; a length of
// 0 counts as zero-filled.
template <typename T>
bool RowIsZero(const T* row, std::size_t length)
{
    for (std::size_t k = 0; k < length; ++k) {
        if (row[k] != T{}) {
            return false;
        }
    }
    return true;
}

TEST(AllocationList, EveryKindComesZeroFilledInItsShape)
{
    const auto list = AllocationList::Create();
    ASSERT_TRUE(list);
    const auto* vector = static_cast<double*>(list->Allocate(AllocationList::kDoubleVector, 5));
    const auto* bytes = static_cast<unsigned char*>(list->Allocate(AllocationList::kByteVector, 4, 24));
    auto** doubles = static_cast<double**>(list->Allocate(AllocationList::kDoubleMatrix, 3, 4));
    auto** ints = static_cast<int**>(list->Allocate(AllocationList::kIntMatrix, 2, 6));
    auto** blocks = static_cast<unsigned char**>(list->Allocate(AllocationList::kBlockMatrix, 2, 3));
    auto** triangle = static_cast<unsigned char**>(list->Allocate(AllocationList::kTriangularBlocks, 4));
    auto*** points = static_cast<double***>(list->Allocate(AllocationList::kPointMatrix, 2, 3));
    ASSERT_TRUE(vector && bytes && doubles && ints && blocks && triangle && points);
    EXPECT_TRUE(RowIsZero(vector, 5));
    EXPECT_TRUE(RowIsZero(bytes, 96));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(RowIsZero(doubles[i], 4));
        // Each row is written only after its own check, so a row overlapping the next would show
        // up as a non-zero value there.
        doubles[i][3] = 1.0;  // every row is writable to its end
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(RowIsZero(ints[i], 6));
        EXPECT_TRUE(RowIsZero(blocks[i], 3 * 128));
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(RowIsZero(points[i][k], 3));
            points[i][k][2] = 1.0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Row i of the triangle holds i + 1 blocks of 128 bytes, so the last of the four rows has
        // 512.
        EXPECT_TRUE(RowIsZero(triangle[i], (i + 1) * 128u));
    }
    EXPECT_TRUE(list->Complete());
}

TEST(AllocationList, UnknownKindYieldsNullAndMarksTheListIncomplete)
{
    const auto list = AllocationList::Create();
    ASSERT_TRUE(list);
    EXPECT_NE(nullptr, list->Allocate(AllocationList::kDoubleVector, 3));
    // Kinds above and below the known ones return null. The earlier success does not hide this:
    // Complete reports on all requests, not just one.
    EXPECT_EQ(nullptr, list->Allocate(7, 3));
    EXPECT_EQ(nullptr, list->Allocate(-1, 3));
    EXPECT_FALSE(list->Complete());
}

} // namespace
