/*
 * Holds pi in double precision, in the global namespace.
 */
#pragma once

constexpr double kPi = 3.141592653589793;
