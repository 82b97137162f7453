/*
 * Picks one source scan for each sample, then scales that sample to the gain of the last scan.
 * Every sample starts with scan 0, and each later scan takes over the stretches outside its own
 * saturated runs, so the highest-gain usable scan wins. Output is written only after all scans
 * have been assigned, so a failure leaves it untouched.
 */
#include "fibre/Varnock.h"

#include "fibre/FailOnOutOfMemory.h"
#include "fibre/FindSaturatedRuns.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using IndexList = std::vector<std::uint16_t>;

// A sample still belongs to a saturated run while it is near the level or still far more than a
// decade above the lower-gain scan.
bool NearSaturation(const float* scan, const float* previous, int i, float level, bool ratioApplies)
{
    // With level 1000 a sample above 900 still counts, and so does 1200 over a previous 100, a
    // ratio of 12. The test for a positive previous value also guards the division.
    return scan[i] > 0.9 * level || (ratioApplies && previous[i] > 0.0f && scan[i] / previous[i] > 11.0f);
}

void WidenStarts(IndexList& starts, const float* scan, const float* previous, float level)
{
    for (auto& start : starts) {
        // Checking start > 0 first keeps the unsigned index from wrapping. The ratio test is left
        // out for indices 2 and below.
        while (start > 0 && NearSaturation(scan, previous, start, level, start > 2)) {
            --start;
        }
    }
}

void WidenEnds(IndexList& ends, int nPoints, const float* scan, const float* previous, float level)
{
    for (auto& end : ends) {
        while (end < nPoints - 1 && NearSaturation(scan, previous, end, level, true)) {
            ++end;
        }
    }
}

// The stretches (ends[m], starts[m]] lie between saturated runs; scan s supplies them.
void AssignUnsaturated(const IndexList& starts, const IndexList& ends, int nPoints, std::uint16_t s,
                       IndexList& range)
{
    // m advances only on reaching a start, and the last start is nPoints, which k never reaches,
    // so m stays inside both lists.
    std::size_t m = 0;
    for (int k = 0; k < nPoints; ++k) {
        if (ends[m] < k && k <= starts[m]) {
            range[k] = s;
            if (k == starts[m]) {
                ++m;
            }
        }
    }
}

bool AssignScan(int nPoints, std::uint16_t s, const float* scan, const float* previous, float level,
                IndexList& range)
{
    IndexList starts;
    IndexList ends;
    // A scan without a run that closes before the last point fails the whole stitch.
    if (!FindSaturatedRuns(static_cast<unsigned short>(nPoints), scan, level, starts, ends)) {
        return false;
    }
    WidenStarts(starts, scan, previous, level);
    // Added after widening, which would otherwise read scan[nPoints]. It leaves the last stretch
    // open to the end of the scan.
    starts.push_back(static_cast<std::uint16_t>(nPoints));
    WidenEnds(ends, nPoints, scan, previous, level);
    // Inserted after widening so that it stays 0. With 10 points and one run from 3 to 6, the
    // lists become {3, 10} and {0, 6}, and samples 1 to 3 and 7 to 9 go to scan s.
    ends.insert(ends.begin(), 0);
    AssignUnsaturated(starts, ends, nPoints, s, range);
    return true;
}

bool Stitch(int nPoints, int nScans, float* scans[], const float levels[], float* out)
{
    IndexList range(nPoints, 0);
    for (int s = 1; s < nScans; ++s) {
        if (!AssignScan(nPoints, static_cast<std::uint16_t>(s), scans[s], scans[s - 1], levels[s], range)) {
            return false;
        }
    }
    for (int i = 0; i < nPoints; ++i) {
        // With three scans, a sample from scan 0 is multiplied by 100, one from scan 1 by 10 and
        // one from scan 2 by 1.
        out[i] = static_cast<float>(std::pow(10.0, nScans - 1 - range[i]) * scans[range[i]][i]);
    }
    return true;
}

bool AllScansPresent(float* scans[], int nScans)
{
    for (int s = 0; s < nScans; ++s) {
        if (scans[s] == nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace

bool Varnock_StitchDataTogether(unsigned short nPoints, unsigned short nScans, float* scans[], float levels[],
                                float* out)
{
    if (scans == nullptr || levels == nullptr || out == nullptr || nScans == 0 || !AllScansPresent(scans, nScans)) {
        return false;
    }
    return FailOnOutOfMemory([&] { return Stitch(nPoints, nScans, scans, levels, out); });
}
