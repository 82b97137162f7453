#pragma once

#include "chart2d/XrtData.h"

#include <cmath>
#include <memory>

// `sets` sine waves over points 1..`points`, every point in use: the largest chart the view can
// make is 16 sets of 30000 points.
inline std::shared_ptr<XrtData> SineWaveData(int sets, int points)
{
    std::shared_ptr<XrtData> data = XrtMakeData(sets, points);
    for (int point = 0; point < points; ++point) {
        data->SetX(point, point + 1.0);
        for (int set = 0; set < sets; ++set) {
            data->SetY(set, point, std::sin(point * 0.01 + set));
        }
    }
    data->SetPointsInUse(points);
    return data;
}
