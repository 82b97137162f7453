/*
 * Finds the eigenvalues of an upper Hessenberg matrix by double-shift QR, and its eigenvectors
 * when z is present. ShiftedQr works upwards from the bottom of the balanced block: it looks for a
 * negligible sub-diagonal entry, splits off one root or a pair, or else runs another sweep and
 * looks again. When all roots are known, BackSubstitute solves for the vectors of the triangular
 * form inside h and multiplies them by the transformations gathered in z. Indices start at 1, and
 * h is overwritten throughout.
 */
#include "farfield/EispackSteps.h"

#include <algorithm>
#include <cmath>

namespace dravenor::eispack {

namespace {

// The limit applies to each search for a root or pair, as the count restarts after every
// deflation. Successful counts end at 50, so 51 is unmistakable.
constexpr int kIterationLimit = 50;
constexpr int kNotConverged = kIterationLimit + 1;
constexpr int kBackSubstitutionFailed = 99;

struct Complex {
    double re;
    double im;
};

// (ar + i ai) / (br + i bi), scaled against overflow.
Complex Divide(double ar, double ai, double br, double bi)
{
    // After this scaling the divisor's parts have magnitudes that sum to 1, so d lies between
    // about 0.5 and 1 and squaring cannot overflow. The divisor must not be zero.
    const double s = std::fabs(br) + std::fabs(bi);
    const double ars = ar / s;
    const double ais = ai / s;
    const double brs = br / s;
    const double bis = bi / s;
    const double d = brs * brs + bis * bis;
    return {(ars * brs + ais * bis) / d, (ais * brs - ars * bis) / d};
}

// The QR iteration and its back-substitution share this state, as the routine's locals.
struct QrState {
    int n;
    int low;
    int igh;
    const Matrix& h;
    const Matrix& z;
    double norm = 0.0;
};

// Sum of the magnitudes of the upper Hessenberg part; roots isolated by balancing are stored.
void StoreIsolatedRoots(QrState& s, const Vector<double>& wr, const Vector<double>& wi)
{
    // k trails i by one, so each row's sum starts at its sub-diagonal: row 2 at column 1, row 3 at
    // column 2. Entries further left are leftovers of the reduction and do not count.
    int k = 1;
    for (int i = 1; i <= s.n; ++i) {
        for (int j = k; j <= s.n; ++j) {
            s.norm += std::fabs(s.h(i, j));
        }
        k = i;
        if (i < s.low || i > s.igh) {
            wr(i) = s.h(i, i);
            wi(i) = 0.0;
        }
    }
}

// The lowest row l (down to low) whose sub-diagonal entry is negligible, scanning up from en.
int SmallSubdiagonal(const QrState& s, int en)
{
    for (int l = en; l > s.low; --l) {
        double scale = std::fabs(s.h(l - 1, l - 1)) + std::fabs(s.h(l, l));
        // With both diagonal neighbours zero the test would accept only an exact zero, so the norm
        // of the whole matrix sets the scale.
        if (scale == 0.0) {
            scale = s.norm;
        }
        if (std::fabs(s.h(l, l - 1)) <= kMachineEpsilon * scale) {
            return l;
        }
    }
    return s.low;
}

// The trailing 2 x 2 block in short: x is its bottom diagonal entry, y the upper one and w the
// product of the other two. Its roots have sum x + y and product x * y - w, so both can be applied
// as shifts in real arithmetic even when they are complex.
struct Shift {
    double x;
    double y;
    double w;
};

// One double-shift QR sweep over rows l..en, starting where two consecutive sub-diagonal entries
// are small.
void DoubleQrStep(const QrState& s, int l, int en, Shift shift)
{
    const Matrix& h = s.h;
    const Matrix& z = s.z;
    const int na = en - 1;
    const int enm2 = na - 1;
    double p = 0.0;
    double q = 0.0;
    double r = 0.0;
    // The caller has dealt with l == en and l == na, so l is at most enm2 and the search below
    // runs at least once.
    int m = enm2;
    for (; m >= l; --m) {
        const double zz = h(m, m);
        const double rr = shift.x - zz;
        const double ss = shift.y - zz;
        // p, q and r are proportional to the first column of the doubly shifted matrix taken from
        // row m. The divisor is not zero, because SmallSubdiagonal found no negligible entry below
        // row l.
        p = (rr * ss - shift.w) / h(m + 1, m) + h(m, m + 1);
        q = h(m + 1, m + 1) - zz - rr - ss;
        r = h(m + 2, m + 1);
        const double scale = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= scale;
        q /= scale;
        r /= scale;
        // Must come before the next test, which reads row and column m - 1, outside the active
        // rows when m is l.
        if (m == l) {
            break;
        }
        if (std::fabs(h(m, m - 1)) * (std::fabs(q) + std::fabs(r)) <=
            kMachineEpsilon * std::fabs(p) *
                (std::fabs(h(m - 1, m - 1)) + std::fabs(zz) + std::fabs(h(m + 1, m + 1)))) {
            break;
        }
    }
    // Clears what the reduction or an earlier sweep left below the sub-diagonal, where the bulge
    // will travel. Row m + 2 has only one such entry at or right of column m.
    for (int i = m + 2; i <= en; ++i) {
        h(i, i - 2) = 0.0;
        if (i != m + 2) {
            h(i, i - 3) = 0.0;
        }
    }
    for (int k = m; k <= na; ++k) {
        const bool notLast = k != na;
        double x = 0.0;
        // The first reflection uses p, q and r from the search; later ones take them from column k
        // - 1, where the previous reflection pushed the bulge. The last has only two rows, hence
        // notLast.
        if (k != m) {
            p = h(k, k - 1);
            q = h(k + 1, k - 1);
            r = notLast ? h(k + 2, k - 1) : 0.0;
            x = std::fabs(p) + std::fabs(q) + std::fabs(r);
            if (x == 0.0) {
                continue;
            }
            p /= x;
            q /= x;
            r /= x;
        }
        // Giving sg the sign of p makes the addition below free of cancellation. A column 3, 4, 0
        // has x = 7, so sg = 5/7 and the new sub-diagonal entry is -5; the factors become x = 1.6,
        // y = 0.8 and q = 0.5.
        const double sg = std::copysign(std::sqrt(p * p + q * q + r * r), p);
        if (k != m) {
            h(k, k - 1) = -sg * x;
        } else if (l != m) {
            // The sweep starts below l, so the entry to its left is small enough that only its
            // sign is changed.
            h(k, k - 1) = -h(k, k - 1);
        }
        p += sg;
        x = p / sg;
        const double y = q / sg;
        const double zz = r / sg;
        q /= p;
        r /= p;
        // Row modification.
        for (int j = k; j <= s.n; ++j) {
            double t = h(k, j) + q * h(k + 1, j);
            if (notLast) {
                t += r * h(k + 2, j);
                h(k + 2, j) -= t * zz;
            }
            h(k, j) -= t * x;
            h(k + 1, j) -= t * y;
        }
        // Column modification.
        const int last = std::min(en, k + 3);
        // Row k + 3 is the lowest with an entry in the three columns. Starting at row 1, like
        // running the rows to n, keeps the parts outside the active block consistent for the
        // back-substitution.
        for (int i = 1; i <= last; ++i) {
            double t = x * h(i, k) + y * h(i, k + 1);
            if (notLast) {
                t += zz * h(i, k + 2);
                h(i, k + 2) -= t * r;
            }
            h(i, k) -= t;
            h(i, k + 1) -= t * q;
        }
        if (!z) {
            continue;
        }
        // Accumulate the transformations.
        for (int i = s.low; i <= s.igh; ++i) {
            double t = x * z(i, k) + y * z(i, k + 1);
            if (notLast) {
                t += zz * z(i, k + 2);
                z(i, k + 2) -= t * r;
            }
            z(i, k) -= t;
            z(i, k + 1) -= t * q;
        }
    }
}

// Two roots of the trailing 2 x 2 block; a real pair is also deflated to triangular form.
void TwoRoots(const QrState& s, int en, Shift shift, double t, const Vector<double>& wr,
              const Vector<double>& wi)
{
    const Matrix& h = s.h;
    const Matrix& z = s.z;
    const int na = en - 1;
    // The roots are x + p plus or minus the square root of q. For the block 2, 1, 1, 2 this gives
    // p = 0 and q = 1, hence the roots 3 and 1.
    const double p = (shift.y - shift.x) / 2.0;
    const double q = p * p + shift.w;
    double zz = std::sqrt(std::fabs(q));
    // Puts back the exceptional shifts that were taken off the diagonal.
    h(en, en) = shift.x + t;
    const double x = h(en, en);
    h(na, na) = shift.y + t;
    if (q < 0.0) {
        // The positive imaginary part goes first; the back-substitution recognises a pair by the
        // negative one at its lower row. The 2 x 2 block stays in h.
        wr(na) = x + p;
        wr(en) = x + p;
        wi(na) = zz;
        wi(en) = -zz;
        return;
    }
    // Adds magnitudes of equal sign to avoid cancellation. Relative to x the roots multiply to -w,
    // which yields the other one by division.
    zz = p + std::copysign(zz, p);
    wr(na) = x + zz;
    wr(en) = zz != 0.0 ? x - shift.w / zz : wr(na);
    wi(na) = 0.0;
    wi(en) = 0.0;
    const double hx = h(en, na);
    const double scale = std::fabs(hx) + std::fabs(zz);
    double pp = hx / scale;
    double qq = zz / scale;
    const double r = std::sqrt(pp * pp + qq * qq);
    pp /= r;
    qq /= r;
    // Applied to rows, then columns, this rotation clears h(en, na); old is needed because a
    // changes before b is computed.
    const auto rotate = [&](double& a, double& b) {
        const double old = a;
        a = qq * old + pp * b;
        b = qq * b - pp * old;
    };
    for (int j = na; j <= s.n; ++j) {
        rotate(h(na, j), h(en, j));
    }
    for (int i = 1; i <= en; ++i) {
        rotate(h(i, na), h(i, en));
    }
    if (z) {
        for (int i = s.low; i <= s.igh; ++i) {
            rotate(z(i, na), z(i, en));
        }
    }
}

// Solves for the vector of root p from the bottom up, with its last component set to 1, and stores
// it in column en of h. Vectors of smaller en do not read that column.
void RealVector(const QrState& s, int en, const Vector<double>& wr, const Vector<double>& wi)
{
    const Matrix& h = s.h;
    const double p = wr(en);
    int m = en;
    h(en, en) = 1.0;
    double zz = 0.0;
    double sv = 0.0;
    for (int i = en - 1; i >= 1; --i) {
        const double w = h(i, i) - p;
        double r = 0.0;
        for (int j = m; j <= en; ++j) {
            r += h(i, j) * h(j, en);
        }
        // This is the lower row of a complex pair. Its values are kept for the row above, where
        // both unknowns are solved together; m stays put so that the next sum leaves out the
        // unknown component.
        if (wi(i) < 0.0) {
            zz = w;
            sv = r;
            continue;
        }
        m = i;
        if (wi(i) == 0.0) {
            // A repeated root can make w zero; a tiny pivot on the scale of the matrix replaces
            // it.
            const double t = w != 0.0 ? w : kMachineEpsilon * s.norm;
            h(i, en) = -r / t;
            continue;
        }
        // Solve the real 2 x 2 equations.
        const double x = h(i, i + 1);
        const double y = h(i + 1, i);
        const double q = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i);
        const double t = (x * sv - zz * r) / q;
        h(i, en) = t;
        // Uses whichever of the two equations has the larger divisor.
        h(i + 1, en) = std::fabs(x) > std::fabs(zz) ? (-r - w * t) / x : (-sv - y * t) / zz;
    }
}

// Entered at the lower row of a pair, so q is negative and na is its partner. Columns na and en of
// h receive the real and imaginary parts of one vector.
void ComplexVector(const QrState& s, int en, const Vector<double>& wr, const Vector<double>& wi)
{
    const Matrix& h = s.h;
    const double p = wr(en);
    const double q = wi(en);
    const int na = en - 1;
    int m = na;
    // The last component is chosen imaginary so that the vector matrix stays triangular.
    if (std::fabs(h(en, na)) > std::fabs(h(na, en))) {
        h(na, na) = q / h(en, na);
        h(na, en) = -(h(en, en) - p) / h(en, na);
    } else {
        const Complex c = Divide(0.0, -h(na, en), h(na, na) - p, q);
        h(na, na) = c.re;
        h(na, en) = c.im;
    }
    // Set only after the first branch above has read both as matrix entries.
    h(en, na) = 0.0;
    h(en, en) = 1.0;
    double zz = 0.0;
    double r = 0.0;
    double sv = 0.0;
    for (int i = na - 1; i >= 1; --i) {
        const double w = h(i, i) - p;
        double ra = 0.0;
        double sa = 0.0;
        for (int j = m; j <= en; ++j) {
            ra += h(i, j) * h(j, na);
            sa += h(i, j) * h(j, en);
        }
        if (wi(i) < 0.0) {
            zz = w;
            r = ra;
            sv = sa;
            continue;
        }
        m = i;
        if (wi(i) == 0.0) {
            const Complex c = Divide(-ra, -sa, w, q);
            h(i, na) = c.re;
            h(i, en) = c.im;
            continue;
        }
        // Solve the complex 2 x 2 equations.
        const double x = h(i, i + 1);
        const double y = h(i + 1, i);
        // vr + i vi is the determinant of the 2 x 2 system. It vanishes when this pair equals the
        // one being solved, for example wr(i) = p and wi(i) = -q, and a tiny value then takes its
        // place.
        double vr = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i) - q * q;
        const double vi = (wr(i) - p) * 2.0 * q;
        if (vr == 0.0 && vi == 0.0) {
            vr = kMachineEpsilon * s.norm *
                 (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(zz));
        }
        const Complex c =
            Divide(x * r - zz * ra + q * sa, x * sv - zz * sa - q * ra, vr, vi);
        h(i, na) = c.re;
        h(i, en) = c.im;
        if (std::fabs(x) > std::fabs(zz) + std::fabs(q)) {
            h(i + 1, na) = (-ra - w * h(i, na) + q * h(i, en)) / x;
            h(i + 1, en) = (-sa - w * h(i, en) - q * h(i, na)) / x;
        } else {
            const Complex d = Divide(-r - y * h(i, na), -sv - y * h(i, en), zz, q);
            h(i + 1, na) = d.re;
            h(i + 1, en) = d.im;
        }
    }
}

// Vectors of the triangular form, then of the full matrix. Fails when a vector is not finite.
int BackSubstitute(const QrState& s, const Vector<double>& wr, const Vector<double>& wi)
{
    const Matrix& h = s.h;
    const Matrix& z = s.z;
    // Runs downwards because each solution overwrites its own columns, while those further left
    // are still needed. A positive wi needs no work: its partner, one step earlier, filled both
    // columns.
    for (int en = s.n; en >= 1; --en) {
        if (wi(en) == 0.0) {
            RealVector(s, en, wr, wi);
        } else if (wi(en) < 0.0) {
            ComplexVector(s, en, wr, wi);
        }
    }
    // Vectors of roots isolated by balancing.
    for (int i = 1; i <= s.n; ++i) {
        if (i < s.low || i > s.igh) {
            for (int j = i; j <= s.n; ++j) {
                z(i, j) = h(i, j);
            }
        }
    }
    // Multiplies z by the triangular vectors in place. Column j of the product draws only on
    // columns up to j, so going from right to left reads them unchanged.
    for (int j = s.n; j >= s.low; --j) {
        const int m = std::min(j, s.igh);
        for (int i = s.low; i <= s.igh; ++i) {
            double zz = 0.0;
            for (int k = s.low; k <= m; ++k) {
                zz += z(i, k) * h(k, j);
            }
            z(i, j) = zz;
        }
    }
    for (int i = 1; i <= s.n; ++i) {
        for (int j = 1; j <= s.n; ++j) {
            // Overflow or a zero divisor in the solves above shows up here as an infinity or NaN.
            if (!std::isfinite(z(i, j))) {
                return kBackSubstitutionFailed;
            }
        }
    }
    return 0;
}

} // namespace

int ShiftedQr(int n, BalancedBlock block, const Matrix& h, const Vector<double>& wr,
              const Vector<double>& wi, const Vector<int>& iterations, const Matrix& z)
{
    QrState s{n, block.low, block.high, h, z};
    StoreIsolatedRoots(s, wr, wi);
    // Sum of the exceptional shifts subtracted from the diagonal so far; each root gets it back.
    double t = 0.0;
    int en = s.igh;
    while (en >= s.low) {
        int its = 0;
        const int na = en - 1;
        while (true) {
            const int l = SmallSubdiagonal(s, en);
            Shift shift{h(en, en), 0.0, 0.0};
            if (l == en) {
                h(en, en) = shift.x + t;
                wr(en) = h(en, en);
                wi(en) = 0.0;
                iterations(en) = its;
                en = na;
                break;
            }
            shift.y = h(na, na);
            shift.w = h(en, na) * h(na, en);
            if (l == na) {
                TwoRoots(s, en, shift, t, wr, wi);
                iterations(en) = its;
                iterations(na) = its;
                en = na - 1;
                break;
            }
            // Tested after both deflation checks, so a root that settles with the fiftieth sweep
            // still counts. Roots below en are already stored.
            if (its == kIterationLimit) {
                iterations(en) = kNotConverged;
                return en;
            }
            if (its % 10 == 0 && its > 0) {
                // Exceptional shift.
                t += shift.x;
                // Moves the diagonal of the remaining rows by the current shift, which t has just
                // recorded.
                for (int i = s.low; i <= en; ++i) {
                    h(i, i) -= shift.x;
                }
                const double sc = std::fabs(h(en, na)) + std::fabs(h(na, na - 1));
                shift.x = 0.75 * sc;
                shift.y = shift.x;
                // With sc = 1 these shifts have sum 1.5 and product 0.5625 + 0.4375 = 1, a complex
                // pair unrelated to the trailing block, which can break a cycle after every tenth
                // sweep.
                shift.w = -0.4375 * sc * sc;
            }
            ++its;
            DoubleQrStep(s, l, en, shift);
        }
    }
    // With a zero norm the tiny pivots would be zero too, and z already holds usable vectors.
    if (!z || s.norm == 0.0) {
        return 0;
    }
    return BackSubstitute(s, wr, wi);
}

} // namespace dravenor::eispack
