/*
 * Takes each block from calloc and links it into a list whose destruction frees them all. Allocate
 * obtains a node, then the data, and joins the two only when both exist; a matrix that fails
 * halfway is unwound before null comes back. The node's kind and sizes steer the later walk over
 * rows and points, so the allocating and freeing helpers must agree on a block's shape.
 */
#include "farfield/AllocationList.h"

#include <cstdlib>
#include <new>

namespace dravenor {

namespace {

constexpr std::size_t kBlockBytes = 128;
constexpr std::size_t kPointDoubles = 3;

// Relies on the matrix kinds being consecutive in the enum; a kind outside this range is freed as
// one flat block.
bool IsMatrix(int kind)
{
    return kind >= AllocationList::kDoubleMatrix && kind <= AllocationList::kPointMatrix;
}

// Elements in row i of a matrix block, and their size.
std::size_t RowLength(int kind, std::size_t i, std::size_t m)
{
    // Triangular rows ignore m: row 0 has 1 element and row 3 has 4.
    return kind == AllocationList::kTriangularBlocks ? i + 1 : m;
}

std::size_t ElementBytes(int kind)
{
    switch (kind) {
    case AllocationList::kDoubleMatrix:
        return sizeof(double);
    case AllocationList::kIntMatrix:
        return sizeof(int);
    case AllocationList::kPointMatrix:
        return sizeof(double*);
    default:
        return kBlockBytes;
    }
}

// The length is the number of points to release, which is less than the full row when AllocateRow
// unwinds.
void FreeRow(int kind, void* row, std::size_t length)
{
    if (kind == AllocationList::kPointMatrix && row != nullptr) {
        double** points = static_cast<double**>(row);
        for (std::size_t k = 0; k < length; ++k) {
            std::free(points[k]);
        }
    }
    std::free(row);
}

void FreeMatrix(int kind, void** rows, std::size_t n, std::size_t m)
{
    for (std::size_t i = 0; i < n; ++i) {
        FreeRow(kind, rows[i], RowLength(kind, i, m));
    }
    std::free(rows);
}

// One row of a matrix block; for point matrices every point gets its three doubles.
void* AllocateRow(int kind, std::size_t length)
{
    // calloc may return null for a zero size, which would look like a failure, so an empty row
    // still asks for one element.
    void* row = std::calloc(length > 0 ? length : 1, ElementBytes(kind));
    if (row == nullptr || kind != AllocationList::kPointMatrix) {
        return row;
    }
    double** points = static_cast<double**>(row);
    for (std::size_t k = 0; k < length; ++k) {
        points[k] = static_cast<double*>(std::calloc(kPointDoubles, sizeof(double)));
        if (points[k] == nullptr) {
            FreeRow(kind, row, k);
            return nullptr;
        }
    }
    return row;
}

void* AllocateMatrix(int kind, std::size_t n, std::size_t m)
{
    void** rows = static_cast<void**>(std::calloc(n > 0 ? n : 1, sizeof(void*)));
    if (rows == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < n; ++i) {
        rows[i] = AllocateRow(kind, RowLength(kind, i, m));
        if (rows[i] == nullptr) {
            // Row i has already released itself, so only the i complete rows before it are freed.
            FreeMatrix(kind, rows, i, m);
            return nullptr;
        }
    }
    return rows;
}

void* AllocateVector(int kind, std::size_t n, std::size_t m)
{
    const std::size_t bytes = kind == AllocationList::kDoubleVector ? sizeof(double) : m;
    return std::calloc(n > 0 ? n : 1, bytes > 0 ? bytes : 1);
}

} // namespace

// Owns its data. The defaults describe an empty vector, so a node dropped before it is filled in
// merely frees null.
struct AllocationList::Node {
    void* data = nullptr;
    int kind = kDoubleVector;
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::unique_ptr<Node> next;

    ~Node()
    {
        if (IsMatrix(kind)) {
            FreeMatrix(kind, static_cast<void**>(data), rows, columns);
        } else {
            std::free(data);
        }
    }
};

std::unique_ptr<AllocationList> AllocationList::Create()
{
    return std::unique_ptr<AllocationList>(new (std::nothrow) AllocationList);
}

AllocationList::~AllocationList()
{
    // Unlink node by node so a long list does not recurse.
    while (first_) {
        // The move empties the old head's next before that head is deleted, so its destructor has
        // no chain to follow.
        first_ = std::move(first_->next);
    }
}

void* AllocationList::Fail()
{
    // The flag is never cleared, so a caller may make several requests and test Complete once.
    failed_ = true;
    return nullptr;
}

void* AllocationList::Allocate(int kind, std::size_t n, std::size_t m)
{
    if (kind < kDoubleVector || kind > kPointMatrix) {
        return Fail();
    }
    // The node comes first because nothing after a successful data allocation can fail and strand
    // the data.
    std::unique_ptr<Node> node(new (std::nothrow) Node);
    if (!node) {
        return Fail();
    }
    void* data = IsMatrix(kind) ? AllocateMatrix(kind, n, m) : AllocateVector(kind, n, m);
    if (data == nullptr) {
        return Fail();
    }
    node->data = data;
    node->kind = kind;
    node->rows = n;
    node->columns = m;
    node->next = std::move(first_);
    first_ = std::move(node);
    return data;
}

} // namespace dravenor
