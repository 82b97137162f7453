/*
 * Drives the eigenvalue steps over the caller's row pointers: balance, reduce to Hessenberg form,
 * accumulate the transformations if vectors are wanted, run ShiftedQr, then undo the balancing and
 * rescale. The steps share A in place, each reading what the one before left there, so their order
 * is fixed. The caller's iterations array first carries the row swaps of the elementary reduction
 * and only later the QR counts.
 */
#include "farfield/EigenSolve.h"

#include "farfield/AllocationList.h"
#include "farfield/EispackSteps.h"

#include <cmath>

namespace dravenor {

namespace {

using eispack::Matrix;
using eispack::Vector;

bool RowsPresent(int n, double** rows)
{
    if (!rows) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!rows[i]) {
            return false;
        }
    }
    return true;
}

// Index of the component of largest magnitude (the first wins ties).
int LargestComponent(int n, double** z, int column, int imaginaryColumn)
{
    int best = 0;
    // Squared sizes start from 0, so -1 lets row 0 win even in a zero column.
    double largest = -1.0;
    for (int i = 0; i < n; ++i) {
        const double re = z[i][column];
        const double im = imaginaryColumn >= 0 ? z[i][imaginaryColumn] : 0.0;
        const double size = re * re + im * im;
        if (size > largest) {
            largest = size;
            best = i;
        }
    }
    return best;
}

// Scales each real eigenvector so its largest component is +1, and each complex pair so its
// component of largest modulus is 1 + 0i.
void NormaliseVectors(int n, double** z, const double* wi)
{
    for (int k = 0; k < n; ++k) {
        if (wi[k] == 0.0) {
            // Taken as a copy, because the loop below overwrites the pivot's own entry.
            const double pivot = z[LargestComponent(n, z, k, -1)][k];
            if (pivot != 0.0) {
                for (int i = 0; i < n; ++i) {
                    z[i][k] /= pivot;
                }
            }
            continue;
        }
        // A complex pair needs column k + 1, which does not exist here.
        if (k + 1 >= n) {
            continue;
        }
        const int row = LargestComponent(n, z, k, k + 1);
        const double br = z[row][k];
        const double bi = z[row][k + 1];
        const double modulus = br * br + bi * bi;
        if (modulus != 0.0) {
            for (int i = 0; i < n; ++i) {
                const double ar = z[i][k];
                const double ai = z[i][k + 1];
                // Complex division by the pivot br + i bi. With pivot 2i and entry 2, the modulus
                // is 4 and the results are 0 and -1, that is -i.
                z[i][k] = (ar * br + ai * bi) / modulus;
                z[i][k + 1] = (ai * br - ar * bi) / modulus;
            }
            // Written outright, since the division may round away from exactly 1 + 0i.
            z[row][k] = 1.0;
            z[row][k + 1] = 0.0;
        }
        // Together with the loop's own step this passes over the pair's second column.
        ++k;
    }
}

} // namespace

int EigenSolve(int vectors, int orthogonal, int normalise, int n, double** A, double** Z,
               double* wr, double* wi, int* iterations)
{
    if (n <= 0 || !wr || !wi || !iterations || !RowsPresent(n, A) ||
        (vectors && !RowsPresent(n, Z))) {
        return kEigenBadArguments;
    }
    for (int i = 0; i < n; ++i) {
        iterations[i] = 0;
    }
    if (n == 1) {
        if (vectors) {
            Z[0][0] = 1.0;
        }
        wr[0] = A[0][0];
        wi[0] = 0.0;
        return kEigenSolved;
    }
    const auto list = AllocationList::Create();
    if (!list) {
        return kEigenNoWorkMemory;
    }
    const Vector<double> scale(
        static_cast<double*>(list->Allocate(AllocationList::kDoubleVector, n)));
    // Only the orthogonal reduction needs this vector; the single Complete test below covers both
    // requests.
    const Vector<double> householder(
        orthogonal ? static_cast<double*>(list->Allocate(AllocationList::kDoubleVector, n))
                   : nullptr);
    if (!list->Complete()) {
        return kEigenNoWorkMemory;
    }
    const Matrix a(A);
    const Matrix z(vectors ? Z : nullptr);
    const Vector<int> swaps(iterations);
    const eispack::BalancedBlock block = eispack::Balance(n, a, scale);
    if (orthogonal) {
        eispack::OrthogonalHessenberg(n, block, a, householder);
    } else {
        eispack::ElementaryHessenberg(n, block, a, swaps);
    }
    if (vectors) {
        if (orthogonal) {
            eispack::AccumulateOrthogonal(n, block, a, householder, z);
        } else {
            eispack::AccumulateElementary(n, block, a, swaps, z);
        }
    }
    // Clears the swaps once AccumulateElementary has read them. ShiftedQr writes counts only
    // inside the balanced block, so isolated roots keep this 0.
    for (int i = 0; i < n; ++i) {
        iterations[i] = 0;
    }
    const int qr = eispack::ShiftedQr(n, block, a, Vector<double>(wr), Vector<double>(wi),
                                      Vector<int>(iterations), z);
    if (qr != 0) {
        // A failure at eigenvalue 3 returns 403. Z is then left without the balancing undone.
        return kEigenQrFailed + qr;
    }
    if (vectors) {
        eispack::UndoBalance(n, block, scale, z);
        // Must follow UndoBalance, whose row scaling can change which component is largest.
        if (normalise) {
            NormaliseVectors(n, Z, wi);
        }
    }
    return kEigenSolved;
}

} // namespace dravenor
