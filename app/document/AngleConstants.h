#pragma once

// Angles of the document's computations, in double precision.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// The same factor in single precision, as the profile results are scaled.
constexpr float kDegreesPerRadianFloat = static_cast<float>(kDegreesPerRadian);
