#pragma once

// How far one step turns the scan plane, and the stage command of that turn, by the number of
// azimuth scans over 180 degrees (10 for any unknown count).
struct AzimuthStep {
    float degrees;
    int command;
};

inline AzimuthStep AzimuthStepOf(int scans)
{
    switch (scans) {
    case 20:
        return {9.0f, 560};
    case 50:
        return {3.6f, 380};
    case 100:
        return {1.8f, 360};
    case 200:
        return {0.9f, 340};
    default:
        return {18.0f, 540};
    }
}
