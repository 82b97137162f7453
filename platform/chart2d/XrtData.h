#pragma once

#include <memory>
#include <vector>

// The chart's array data: one x array shared by every set and one y array per set, each of
// `capacity` points. The chart draws points 0 to PointsInUse() - 1 of every set. A value that
// is not finite is a hole: the line breaks there. A new object holds holes everywhere.
//
// The object is shared: the chart keeps the one it was last given alive, so dropping the
// caller's pointer never leaves the chart with a released object.
class XrtData {
public:
    XrtData(int sets, int capacity);

    int Sets() const { return sets_; }
    int Capacity() const { return capacity_; }
    int PointsInUse() const { return pointsInUse_; }
    void SetPointsInUse(int count); // clamped to 0..capacity

    // Reads out of range give a hole; writes out of range are ignored.
    double X(int point) const;
    void SetX(int point, double value);
    double Y(int set, int point) const;
    void SetY(int set, int point, double value);
    void FillSet(int set, double value); // every capacity point of the set

    // Takes over the points in use, the x values and the y values of the first `sets` sets,
    // as far as both objects reach.
    void CopyPointsFrom(const XrtData& source, int sets);

private:
    bool HasPoint(int point) const { return point >= 0 && point < capacity_; }
    bool HasSet(int set) const { return set >= 0 && set < sets_; }

    int sets_;
    int capacity_;
    int pointsInUse_ = 0;
    std::vector<double> x_;
    std::vector<double> y_; // set-major
};

// A new array data object of `sets` sets of `points` points; null when either is below 1 or
// the memory cannot be had.
std::shared_ptr<XrtData> XrtMakeData(int sets, int points);
