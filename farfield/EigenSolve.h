#pragma once

namespace dravenor {

// Result codes of EigenSolve.
enum EigenSolveResult : int {
    kEigenSolved = 0,
    kEigenBadArguments = 1,
    kEigenNoWorkMemory = 2,
    kEigenQrFailed = 400,  // plus the position (from 1) of the eigenvalue that did not converge,
                           // or plus 99 when the eigenvector back-substitution failed
};

// Eigenvalues (wr + i wi) and optionally eigenvectors of a real general n x n matrix A (row
// pointers, overwritten) by balancing, reduction to Hessenberg form (orthogonal or elementary),
// shifted QR and back-transformation. Eigenvector k is column k of Z; a complex pair with
// wi[k] > 0 keeps its real part in column k and its imaginary part in column k + 1. With normalise,
// each vector is scaled so that its largest component is exactly 1. iterations receives the QR
// iterations of each eigenvalue (51 for one that did not converge). Returns an EigenSolveResult.
int EigenSolve(int vectors, int orthogonal, int normalise, int n, double** A, double** Z,
               double* wr, double* wi, int* iterations);

} // namespace dravenor
