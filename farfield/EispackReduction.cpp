/*
 * Reduces a real square matrix in place to upper Hessenberg form by similarity transforms and
 * prepares the way back for eigenvectors. Balance comes first: its block bounds every later step,
 * and its scale array is read again by UndoBalance at the end. Either reduction leaves its
 * multipliers below the subdiagonal of a, with the rest in ort or swaps, so the matching
 * accumulation must run while both are intact.
 */
#include "farfield/EispackSteps.h"

#include <cmath>
#include <utility>

namespace dravenor::eispack {

namespace {

constexpr double kRadix = 2.0;
constexpr double kConvergence = 0.95;
// A column whose squares sum to no more than this is taken as already reduced.
constexpr double kNegligibleColumn = 2.842170943040401e-14;

// Exchanging both columns and rows keeps the eigenvalues. The ranges are shortened because
// isolated rows below k are zero in columns 1..k, and isolated columns left of l are zero in rows
// l..k.
void SwapColumnsAndRows(int n, int k, int l, int j, int m, const Matrix& a)
{
    for (int i = 1; i <= k; ++i) {
        std::swap(a(i, j), a(i, m));
    }
    for (int i = l; i <= n; ++i) {
        std::swap(a(j, i), a(m, i));
    }
}

// A row j (within 1..k) whose off-diagonal entries in columns 1..k are all zero, or 0.
int RowIsolatingEigenvalue(int k, const Matrix& a)
{
    for (int j = k; j >= 1; --j) {
        bool isolated = true;
        for (int i = 1; i <= k && isolated; ++i) {
            isolated = i == j || a(j, i) == 0.0;
        }
        if (isolated) {
            return j;
        }
    }
    return 0;
}

// A column j (within l..k) whose off-diagonal entries in rows l..k are all zero, or 0.
int ColumnIsolatingEigenvalue(int l, int k, const Matrix& a)
{
    for (int j = l; j <= k; ++j) {
        bool isolated = true;
        for (int i = l; i <= k && isolated; ++i) {
            isolated = i == j || a(i, j) == 0.0;
        }
        if (isolated) {
            return j;
        }
    }
    return 0;
}

// Scales rows and columns l..k by powers of the radix until their norms are balanced.
void ScaleBlock(int n, int l, int k, const Matrix& a, const Vector<double>& scale)
{
    const double radixSquared = kRadix * kRadix;
    for (int i = l; i <= k; ++i) {
        scale(i) = 1.0;
    }
    bool converged = false;
    while (!converged) {
        converged = true;
        for (int i = l; i <= k; ++i) {
            double c = 0.0;
            double r = 0.0;
            for (int j = l; j <= k; ++j) {
                if (j != i) {
                    c += std::fabs(a(j, i));
                    r += std::fabs(a(i, j));
                }
            }
            // A zero or non-finite norm cannot be balanced (and would never settle).
            if (!(c > 0.0 && r > 0.0 && std::isfinite(c) && std::isfinite(r))) {
                continue;
            }
            double g = r / kRadix;
            double f = 1.0;
            const double s = c + r;
            // Multiplying column i by f and row i by 1/f changes the norm ratio by f squared, so c
            // steps by the squared radix while r stays. With c = 1 and r = 16, f ends at 4 and c
            // at 16, which gives both norms the value 4.
            while (c < g) {
                f *= kRadix;
                c *= radixSquared;
            }
            g = r * kRadix;
            while (c >= g) {
                f /= kRadix;
                c /= radixSquared;
            }
            // Here (c + r) / f is the norm sum after scaling. Skipping gains under five percent
            // lets the sweeps end; in the example above 32 / 4 = 8 is below 0.95 * 17, so the
            // scaling is applied.
            if ((c + r) / f >= kConvergence * s) {
                continue;
            }
            g = 1.0 / f;
            scale(i) *= f;
            converged = false;
            for (int j = l; j <= n; ++j) {
                a(i, j) *= g;
            }
            for (int j = 1; j <= k; ++j) {
                a(j, i) *= f;
            }
        }
    }
}

} // namespace

// Inside the returned block scale holds factors, outside it the index each position was swapped
// with. Each search restarts after a swap, since a smaller block can expose another isolated row.
// An upper triangular 3 by 3 matrix gives up rows 3, 2 and 1 and returns {1, 1}.
BalancedBlock Balance(int n, const Matrix& a, const Vector<double>& scale)
{
    int k = n;
    int l = 1;
    // Push rows that isolate an eigenvalue to the bottom.
    for (int j = RowIsolatingEigenvalue(k, a); j != 0; j = RowIsolatingEigenvalue(k, a)) {
        scale(k) = j;
        if (j != k) {
            SwapColumnsAndRows(n, k, l, j, k, a);
        }
        if (k == 1) {
            return {l, k};
        }
        --k;
    }
    // Push columns that isolate an eigenvalue to the left.
    for (int j = ColumnIsolatingEigenvalue(l, k, a); j != 0; j = ColumnIsolatingEigenvalue(l, k, a)) {
        scale(l) = j;
        if (j != l) {
            SwapColumnsAndRows(n, k, l, j, l, a);
        }
        ++l;
    }
    ScaleBlock(n, l, k, a, scale);
    return {l, k};
}

void OrthogonalHessenberg(int n, BalancedBlock block, const Matrix& a, const Vector<double>& ort)
{
    const int igh = block.high;
    for (int m = block.low + 1; m <= igh - 1; ++m) {
        // The previous step left a vector entry here; zero tells AccumulateOrthogonal that this
        // column had no reflection.
        ort(m) = 0.0;
        double scale = 0.0;
        double squares = 0.0;
        for (int i = m; i <= igh; ++i) {
            scale += std::fabs(a(i, m - 1));
            squares += a(i, m - 1) * a(i, m - 1);
        }
        if (scale == 0.0 || squares <= kNegligibleColumn) {
            continue;
        }
        double h = 0.0;
        for (int i = igh; i >= m; --i) {
            ort(i) = a(i, m - 1) / scale;
            h += ort(i) * ort(i);
        }
        // Taking the sign opposite to ort(m) makes the subtraction below add magnitudes, so
        // nothing cancels. For a column (3, 4), scale is 7, g is -5/7, ort(m) becomes 8/7 and h
        // becomes 40/49, half the squared length of the vector.
        const double g = -std::copysign(std::sqrt(h), ort(m));
        h -= ort(m) * g;
        ort(m) -= g;
        // (I - u u'/h) * A
        for (int j = m; j <= n; ++j) {
            double f = 0.0;
            for (int i = igh; i >= m; --i) {
                f += ort(i) * a(i, j);
            }
            f /= h;
            for (int i = m; i <= igh; ++i) {
                a(i, j) -= f * ort(i);
            }
        }
        // (I - u u'/h) * A * (I - u u'/h)
        for (int i = 1; i <= igh; ++i) {
            double f = 0.0;
            for (int j = igh; j >= m; --j) {
                f += ort(j) * a(i, j);
            }
            f /= h;
            for (int j = m; j <= igh; ++j) {
                a(i, j) -= f * ort(j);
            }
        }
        // The loops above start at column m, so column m - 1 still holds the unscaled tail of the
        // vector below row m. Scaling ort(m) back puts it in the same units: 8 in the example,
        // with -5 on the subdiagonal.
        ort(m) *= scale;
        a(m, m - 1) = scale * g;
    }
}

// Gaussian elimination with row pivoting, where each row operation is paired with the inverse
// column operation to keep the eigenvalues.
void ElementaryHessenberg(int n, BalancedBlock block, const Matrix& a, const Vector<int>& swaps)
{
    const int igh = block.high;
    for (int m = block.low + 1; m <= igh - 1; ++m) {
        double x = 0.0;
        int pivot = m;
        for (int j = m; j <= igh; ++j) {
            if (std::fabs(a(j, m - 1)) > std::fabs(x)) {
                x = a(j, m - 1);
                pivot = j;
            }
        }
        swaps(m) = pivot;
        if (pivot != m) {
            // Starting at m - 1 leaves the multipliers stored in earlier columns unswapped;
            // AccumulateElementary allows for this when it replays the swaps.
            for (int j = m - 1; j <= n; ++j) {
                std::swap(a(pivot, j), a(m, j));
            }
            for (int j = 1; j <= igh; ++j) {
                std::swap(a(j, pivot), a(j, m));
            }
        }
        if (x == 0.0) {
            continue;
        }
        for (int i = m + 1; i <= igh; ++i) {
            double y = a(i, m - 1);
            if (y == 0.0) {
                continue;
            }
            y /= x;
            // The multiplier takes the place of the entry it eliminates. The pivot has the largest
            // magnitude, so it is at most 1 in size.
            a(i, m - 1) = y;
            for (int j = m; j <= n; ++j) {
                a(i, j) -= y * a(m, j);
            }
            for (int j = 1; j <= igh; ++j) {
                a(j, m) += y * a(j, i);
            }
        }
    }
}

namespace {
void SetIdentity(int n, const Matrix& z)
{
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            z(i, j) = i == j ? 1.0 : 0.0;
        }
    }
}
} // namespace

void AccumulateOrthogonal(int n, BalancedBlock block, const Matrix& a, const Vector<double>& ort,
                          const Matrix& z)
{
    SetIdentity(n, z);
    const int igh = block.high;
    // Going backwards, z still equals the identity outside rows and columns mp..igh, so the inner
    // loops can start at mp. It also means that ort(mp) is read before an earlier column's tail
    // overwrites it.
    for (int mp = igh - 1; mp >= block.low + 1; --mp) {
        if (a(mp, mp - 1) == 0.0 || ort(mp) == 0.0) {
            continue;
        }
        for (int i = mp + 1; i <= igh; ++i) {
            ort(i) = a(i, mp - 1);
        }
        for (int j = mp; j <= igh; ++j) {
            // The product ort(mp) * a(mp, mp - 1) equals minus h in unscaled units, 8 * -5 = -40
            // in the example, which is why the update below adds.
            double g = 0.0;
            for (int i = mp; i <= igh; ++i) {
                g += ort(i) * z(i, j);
            }
            // Two divisions avoid a possible underflow.
            g = (g / ort(mp)) / a(mp, mp - 1);
            for (int i = mp; i <= igh; ++i) {
                z(i, j) += g * ort(i);
            }
        }
    }
}

void AccumulateElementary(int n, BalancedBlock block, const Matrix& a, const Vector<int>& swaps,
                          const Matrix& z)
{
    SetIdentity(n, z);
    const int igh = block.high;
    for (int mp = igh - 1; mp >= block.low + 1; --mp) {
        for (int i = mp + 1; i <= igh; ++i) {
            z(i, mp) = a(i, mp - 1);
        }
        const int pivot = swaps(mp);
        if (pivot == mp) {
            continue;
        }
        // Row mp is still a unit row here, so moving the pivot row up and writing a unit row in
        // its place amounts to a full swap.
        for (int j = mp; j <= igh; ++j) {
            z(mp, j) = z(pivot, j);
            z(pivot, j) = 0.0;
        }
        z(pivot, mp) = 1.0;
    }
}

// Turns eigenvectors of the balanced matrix, held in the columns of z, into those of the original.
// Scaling was the last step of Balance, so it is undone first.
void UndoBalance(int n, BalancedBlock block, const Vector<double>& scale, const Matrix& z)
{
    const int low = block.low;
    const int igh = block.high;
    if (igh != low) {
        for (int i = low; i <= igh; ++i) {
            for (int j = 1; j <= n; ++j) {
                z(i, j) *= scale(i);
            }
        }
    }
    for (int ii = 1; ii <= n; ++ii) {
        int i = ii;
        if (i >= low && i <= igh) {
            continue;
        }
        if (i < low) {
            // Swaps are undone in the reverse of their recorded order: low - 1 down to 1, then igh
            // + 1 up to n. With low = 3, ii = 1 gives row 2 and ii = 2 gives row 1.
            i = low - ii;
        }
        const int k = static_cast<int>(scale(i));
        if (k != i) {
            for (int j = 1; j <= n; ++j) {
                std::swap(z(i, j), z(k, j));
            }
        }
    }
}

} // namespace dravenor::eispack
