#pragma once

// The steps of the real general eigenproblem, after the published EISPACK routines. Matrices are
// row pointers; indices inside the steps run from 1 as in the routines, through the accessors below.
namespace dravenor::eispack {

constexpr double kMachineEpsilon = 2.220446049250313e-16;

// 1-based view of a row-pointer matrix.
class Matrix {
public:
    explicit Matrix(double** rows) : rows_(rows) {}
    double& operator()(int i, int j) const { return rows_[i - 1][j - 1]; }
    explicit operator bool() const { return rows_ != nullptr; }

private:
    double** rows_;
};

// 1-based view of a vector.
template <typename T>
class Vector {
public:
    explicit Vector(T* data) : data_(data) {}
    T& operator()(int i) const { return data_[i - 1]; }

private:
    T* data_;
};

struct BalancedBlock {
    int low;
    int high;
};

BalancedBlock Balance(int n, const Matrix& a, const Vector<double>& scale);
void OrthogonalHessenberg(int n, BalancedBlock block, const Matrix& a, const Vector<double>& ort);
void ElementaryHessenberg(int n, BalancedBlock block, const Matrix& a, const Vector<int>& swaps);
void AccumulateOrthogonal(int n, BalancedBlock block, const Matrix& a, const Vector<double>& ort,
                          const Matrix& z);
void AccumulateElementary(int n, BalancedBlock block, const Matrix& a, const Vector<int>& swaps,
                          const Matrix& z);
// Shifted QR on the Hessenberg matrix; with z, also the eigenvectors. Returns 0, the position of
// an eigenvalue that did not converge, or 99 for a failed back-substitution.
int ShiftedQr(int n, BalancedBlock block, const Matrix& h, const Vector<double>& wr,
              const Vector<double>& wi, const Vector<int>& iterations, const Matrix& z);
void UndoBalance(int n, BalancedBlock block, const Vector<double>& scale, const Matrix& z);

} // namespace dravenor::eispack
