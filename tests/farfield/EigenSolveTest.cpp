/*
 * Checks the dravenor eigenvalue solver for general real matrices against Eigen and against the
 * defining equation A z = lambda z. Solve copies an Eigen matrix into the row pointers EigenSolve
 * takes and collects code, eigenvalues, iteration counts and vectors in a Solution. The helpers
 * then compare eigenvalues in whatever order they come and test the vectors by their residual.
 * Further tests pin down repeated eigenvalues, exact results for simple matrices, the code for a
 * failed iteration and the refusal of bad arguments.
 */
#include "farfield/EigenSolve.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using dravenor::EigenSolve;
using Eigen::MatrixXd;

namespace {

struct Solution {
    int code = -1;
    std::vector<double> wr, wi;
    std::vector<int> iterations;
    MatrixXd z;
};

Solution Solve(const MatrixXd& m, int vectors = 1, int orthogonal = 1, int normalise = 1)
{
    const int n = static_cast<int>(m.rows());
    // Both tables get their full size before row pointers are taken, so the pointers stay valid
    // through the call. The solver receives the rows as mutable memory, hence a copy and not the
    // caller's matrix.
    std::vector<std::vector<double>> a(n, std::vector<double>(n)), z(n, std::vector<double>(n));
    std::vector<double*> aRows, zRows;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            a[i][j] = m(i, j);
        }
        aRows.push_back(a[i].data());
        zRows.push_back(z[i].data());
    }
    Solution s;
    s.wr.assign(n, 0.0);
    s.wi.assign(n, 0.0);
    // Starts at -1, which no iteration count can be, so an entry left unset stands out.
    s.iterations.assign(n, -1);
    s.code = EigenSolve(vectors, orthogonal, normalise, n, aRows.data(), zRows.data(), s.wr.data(),
                        s.wi.data(), s.iterations.data());
    s.z = MatrixXd(n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            s.z(i, j) = z[i][j];
        }
    }
    return s;
}

MatrixXd RandomMatrix(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    MatrixXd m(n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            m(i, j) = entry(random);
        }
    }
    return m;
}

// Each eigenvalue of ours is matched to a distinct one of the oracle's.
void ExpectSameEigenvalues(const Solution& s, const Eigen::VectorXcd& oracle, double tolerance)
{
    // The two solvers may list eigenvalues in different orders, so each is paired with the nearest
    // one still free. Marking them matters for repeated values: with 2, 2 and 5, two results near
    // 2 must use up both twos, and a solver that found 2, 5 and 5 would fail.
    std::vector<bool> used(oracle.size(), false);
    for (std::size_t k = 0; k < s.wr.size(); ++k) {
        const std::complex<double> ours(s.wr[k], s.wi[k]);
        int best = -1;
        for (int m = 0; m < oracle.size(); ++m) {
            if (!used[m] && (best < 0 || std::abs(oracle[m] - ours) < std::abs(oracle[best] - ours))) {
                best = m;
            }
        }
        ASSERT_GE(best, 0);
        EXPECT_NEAR(0.0, std::abs(oracle[best] - ours), tolerance) << ours;
        used[best] = true;
    }
}

// A z = lambda z for every vector, complex pairs included; normalised vectors peak at exactly 1.
void ExpectEigenvectors(const MatrixXd& m, const Solution& s, double tolerance)
{
    const int n = static_cast<int>(m.rows());
    for (int k = 0; k < n; ++k) {
        if (s.wi[k] == 0.0) {
            const Eigen::VectorXd v = s.z.col(k);
            // The residual is measured relative to the vector's length, so the check does not
            // depend on its scale.
            EXPECT_LT((m * v - s.wr[k] * v).norm(), tolerance * v.norm()) << "vector " << k;
            // Together with the lower bound below this says that the component of largest
            // magnitude is +1, not -1. The value is compared exactly because dividing a number by
            // itself leaves no rounding.
            EXPECT_EQ(1.0, v.maxCoeff()) << "vector " << k;
            EXPECT_LE(-1.0, v.minCoeff()) << "vector " << k;
            continue;
        }
        // A complex pair shares two real columns: k holds the real part and k + 1 the imaginary
        // part of the vector for eigenvalue k.
        const Eigen::VectorXcd v = s.z.col(k).cast<std::complex<double>>() +
                                   std::complex<double>(0, 1) * s.z.col(k + 1).cast<std::complex<double>>();
        const std::complex<double> lambda(s.wr[k], s.wi[k]);
        EXPECT_LT((m.cast<std::complex<double>>() * v - lambda * v).norm(), tolerance * v.norm())
            << "pair " << k;
        // Here the largest modulus is 1, and computing a modulus rounds, so a small tolerance is
        // needed.
        EXPECT_NEAR(1.0, v.cwiseAbs().maxCoeff(), 1e-12) << "pair " << k;
        // Steps over the second column of the pair. The matrix is real, so the conjugate vector
        // satisfies the equation for the conjugate eigenvalue whenever this one does.
        ++k;
    }
}

TEST(EigenSolve, RandomGeneralMatricesMatchAnIndependentSolver)
{
    int complexPairs = 0;
    for (int orthogonal : {1, 0}) {
        for (int n = 2; n <= 8; ++n) {
            for (unsigned seed = 1; seed <= 6; ++seed) {
                const MatrixXd m = RandomMatrix(n, seed * 100 + n);
                const Solution s = Solve(m, 1, orthogonal);
                ASSERT_EQ(0, s.code) << "n " << n << " seed " << seed;
                ExpectSameEigenvalues(s, Eigen::EigenSolver<MatrixXd>(m).eigenvalues(), 1e-10);
                ExpectEigenvectors(m, s, 1e-10);
                for (double wi : s.wi) {
                    // Counting positive imaginary parts counts each pair once. The final check
                    // makes sure that the random matrices really exercised the complex path.
                    complexPairs += wi > 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(complexPairs, 20);
}

// With vectors off, a null vector matrix is accepted; with vectors on, the same null is refused,
// as the bad-argument test shows. The rows are filled anew for both values of orthogonal because
// the solver may write to them.
TEST(EigenSolve, EigenvaluesAloneNeedNoVectorMatrix)
{
    const MatrixXd m = RandomMatrix(6, 77);
    for (int orthogonal : {1, 0}) {
        std::vector<std::vector<double>> a(6, std::vector<double>(6));
        std::vector<double*> rows;
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                a[i][j] = m(i, j);
            }
            rows.push_back(a[i].data());
        }
        std::vector<double> wr(6), wi(6);
        std::vector<int> iterations(6);
        ASSERT_EQ(0, EigenSolve(0, orthogonal, 0, 6, rows.data(), nullptr, wr.data(), wi.data(),
                                iterations.data()));
        Solution s;
        s.wr = wr;
        s.wi = wi;
        ExpectSameEigenvalues(s, Eigen::EigenSolver<MatrixXd>(m).eigenvalues(), 1e-10);
    }
}

TEST(EigenSolve, SymmetricMatricesGiveTheOraclesVectorsUpToScale)
{
    for (int n : {3, 5, 8}) {
        MatrixXd m = RandomMatrix(n, 900 + n);
        // eval() forces a temporary. Without it Eigen would write into m while still reading its
        // transpose, and the result would not be symmetric.
        m = (m + m.transpose()).eval();
        const Solution s = Solve(m);
        ASSERT_EQ(0, s.code);
        const Eigen::SelfAdjointEigenSolver<MatrixXd> oracle(m);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(0.0, s.wi[k]);
            // Eigen returns these eigenvalues in increasing order while ours come in the solver's
            // own order, so the partner is looked up by value.
            int nearest = 0;
            for (int j = 1; j < n; ++j) {
                if (std::fabs(oracle.eigenvalues()[j] - s.wr[k]) <
                    std::fabs(oracle.eigenvalues()[nearest] - s.wr[k])) {
                    nearest = j;
                }
            }
            EXPECT_NEAR(oracle.eigenvalues()[nearest], s.wr[k], 1e-10);
            const double cosine = s.z.col(k).normalized().dot(oracle.eigenvectors().col(nearest));
            // An eigenvector is fixed only up to scale and sign; after normalising, the absolute
            // cosine is 1 when both lie on one line.
            EXPECT_NEAR(1.0, std::fabs(cosine), 1e-9) << "n " << n << " vector " << k;
        }
    }
}

TEST(EigenSolve, TwoEqualEigenvaluesKeepTwoIndependentVectors)
{
    const MatrixXd q = Eigen::HouseholderQR<MatrixXd>(RandomMatrix(3, 5)).householderQ();
    // An orthogonal change of basis hides the eigenvalues 2, 2 and 5 in a full matrix. Any mix of
    // the two vectors for 2 is again an eigenvector, so they cannot be compared with the oracle's
    // one by one.
    const MatrixXd m = q * Eigen::Vector3d(2.0, 2.0, 5.0).asDiagonal() * q.transpose();
    const Solution s = Solve(m);
    ASSERT_EQ(0, s.code);
    ExpectSameEigenvalues(s, Eigen::EigenSolver<MatrixXd>(m).eigenvalues(), 1e-10);
    ExpectEigenvectors(m, s, 1e-10);
    std::vector<Eigen::Vector3d> twos;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(s.wr[k] - 2.0) < 1e-9) {
            twos.push_back(s.z.col(k).normalized());
        }
    }
    ASSERT_EQ(2u, twos.size());
    // For unit vectors this is the sine of the angle between them; more than 0.1 means at least
    // about 5.7 degrees apart, so they span the whole plane.
    EXPECT_GT(twos[0].cross(twos[1]).norm(), 0.1);
}

TEST(EigenSolve, DiagonalMatrixKeepsItsOrder)
{
    const MatrixXd m = Eigen::Vector3d(3.0, -1.0, 7.0).asDiagonal();
    const Solution s = Solve(m);
    ASSERT_EQ(0, s.code);
    // Exact comparison: the values must come back unrounded and unsorted, and the vectors must be
    // the identity with zero tolerance.
    EXPECT_EQ((std::vector<double>{3.0, -1.0, 7.0}), s.wr);
    EXPECT_TRUE(s.z.isIdentity(0.0));
}

TEST(EigenSolve, RotationHasAComplexPair)
{
    MatrixXd m(2, 2);
    m << 0, -1, 1, 0;
    const Solution s = Solve(m);
    ASSERT_EQ(0, s.code);
    EXPECT_NEAR(0.0, s.wr[0], 1e-15);
    // A quarter turn has the eigenvalues i and -i. Which comes first is left open, but the two
    // must be exact negatives.
    EXPECT_NEAR(1.0, std::fabs(s.wi[0]), 1e-15);
    EXPECT_EQ(-s.wi[0], s.wi[1]);
    ExpectEigenvectors(m, s, 1e-12);
}

TEST(EigenSolve, EigenvalueThatDoesNotConvergeFailsTheQrStep)
{
    MatrixXd m = RandomMatrix(4, 3);
    // Comparisons with not-a-number are false, so the entry below the diagonal never counts as
    // negligible and the iteration cannot settle.
    m(2, 1) = std::nan("");
    const Solution s = Solve(m);
    ASSERT_GT(s.code, dravenor::kEigenQrFailed);
    ASSERT_LE(s.code, dravenor::kEigenQrFailed + 4);
    // The code carries the one-based number of the eigenvalue that failed, so a code of
    // kEigenQrFailed + 3 refers to iterations[2].
    EXPECT_EQ(51, s.iterations[s.code - dravenor::kEigenQrFailed - 1]);
}

TEST(EigenSolve, SingleElementAndBadArguments)
{
    MatrixXd one(1, 1);
    one << 4.5;
    const Solution s = Solve(one);
    EXPECT_EQ(0, s.code);
    EXPECT_EQ(4.5, s.wr[0]);
    EXPECT_EQ(1.0, s.z(0, 0));

    double row0[2] = {1, 2}, row1[2] = {3, 4}, z0[2], z1[2], wr[2], wi[2];
    int iterations[2] = {9, 9};
    double* a[2] = {row0, row1};
    // A row table that is itself valid but has a null row; it is tried both as the matrix and as
    // the vector output.
    double* holed[2] = {row0, nullptr};
    double* z[2] = {z0, z1};
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 0, a, z, wr, wi, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, nullptr, z, wr, wi, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, holed, z, wr, wi, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, a, holed, wr, wi, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, a, nullptr, wr, wi, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, a, z, nullptr, wi, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, a, z, wr, nullptr, iterations));
    EXPECT_EQ(1, EigenSolve(1, 1, 1, 2, a, z, wr, wi, nullptr));
}

} // namespace
