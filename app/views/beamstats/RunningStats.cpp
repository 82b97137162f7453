/*
 * Keeps running sums over a ring buffer of the latest values, each with its square stored beside
 * it, so that a value leaving the window comes out of both sums by plain subtraction. Add writes
 * at m_next and rescans the held slots for the extremes, while Mean and StdDev work from the sums
 * alone.
 */
#include "views/beamstats/RunningStats.h"

#include <cmath>
#include <new>

CRunningStats::CRunningStats(WORD n) : m_capacity(n)
{
    if (n > 0) {
        m_values.reset(new (std::nothrow) double[n]);
        m_squares.reset(new (std::nothrow) double[n]);
    }
    Reset();
}

void CRunningStats::Reset()
{
    m_min = m_max = m_sum = m_sumSquares = 0.0;
    m_next = 0;
    m_full = FALSE;
}

WORD CRunningStats::HeldCount() const
{
    return m_full ? m_capacity : m_next;
}

BOOL CRunningStats::Add(double v)
{
    if (!m_values || !m_squares) {
        return FALSE;
    }
    if (m_capacity == 1) {
        m_full = TRUE;
        m_values[0] = m_sum = v;
        m_squares[0] = m_sumSquares = v * v;
        m_min = m_max = v;
        return TRUE;
    }
    // The wrap waits for the next Add: with capacity 3 the third value leaves m_next at 3, and the
    // fourth sets m_full and replaces slot 0.
    if (m_next >= m_capacity) {
        m_full = TRUE;
        m_next = 0;
    }
    if (m_full) {
        m_sum -= m_values[m_next];
        m_sumSquares -= m_squares[m_next];
    }
    m_values[m_next] = v;
    m_squares[m_next] = v * v;
    m_sum += v;
    m_sumSquares += v * v;

    // Before the first wrap HeldCount does not yet include the slot just written, so v itself
    // seeds both extremes.
    m_min = m_max = v;
    const WORD held = HeldCount();
    for (WORD i = 0; i < held; ++i) {
        if (m_values[i] <= m_min) {
            m_min = m_values[i];
        }
        if (m_values[i] >= m_max) {
            m_max = m_values[i];
        }
    }
    ++m_next;
    return TRUE;
}

double CRunningStats::Mean() const
{
    if (HeldCount() == 0 || m_capacity <= 1) {
        return m_sum;
    }
    return m_sum / HeldCount();
}

double CRunningStats::StdDev() const
{
    const WORD k = HeldCount();
    if (k <= 1) {
        return 0.0;
    }
    // Rounding in the running sums can leave this slightly below zero, where sqrt would give NaN.
    const double variance = (m_sumSquares - m_sum * m_sum / k) / (k - 1);
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}
