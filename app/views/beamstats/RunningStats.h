#pragma once

#include "win32/WinTypes.h"

#include <memory>

// Minimum, maximum, mean and sample standard deviation of the last N values of one quantity.
// The sums change incrementally as values enter and leave the window; minimum and maximum are
// found by scanning the window on every Add.
class CRunningStats {
public:
    explicit CRunningStats(WORD n);
    CRunningStats(const CRunningStats&) = delete;
    CRunningStats& operator=(const CRunningStats&) = delete;

    // Empties the window; the buffers keep their contents.
    void Reset();
    // FALSE, with nothing changed, when the window has no room (capacity 0).
    BOOL Add(double v);
    double Mean() const;
    double StdDev() const;

    double m_min = 0.0;
    double m_max = 0.0;

private:
    WORD HeldCount() const;

    WORD m_capacity;
    WORD m_next = 0;
    BOOL m_full = FALSE;
    double m_sum = 0.0;
    double m_sumSquares = 0.0;
    std::unique_ptr<double[]> m_values;
    std::unique_ptr<double[]> m_squares;
};
