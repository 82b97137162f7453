#pragma once

#include "fibre/VarnockApi.h"

// Fibre parameters of one angular far-field profile (angles in radians, ascending).
//
// Arrays handed out through reference parameters belong to the library: they stay valid until
// Varnock_ReleaseMemory, the caller never frees them, and should release before the next
// producing call. Every failure is a false (or 0) result. Not re-entrant.

// Mode-field diameter (micrometres, wavelength in nanometres) by the Petermann II far-field
// integrals over samples first ... last whose power is at least minLevel.
VARNOCK_API bool Varnock_ComputeMFD(unsigned short n, const float* power, const float* angle,
                                    unsigned short minLevel, unsigned short first, unsigned short last,
                                    float angleOffset, float wavelength, float& mfd);

// Folds a two-sided profile about the middle of its samples equal to peak into a radial profile.
VARNOCK_API bool Varnock_FoldData(unsigned short n, const float* power, const float* angle, float peak,
                                  float*& foldedPower, float*& foldedAngle, unsigned short& foldedCount);

// Fills the caller's n signs (+1 or -1) of the far-field amplitude, flipping at power minima.
VARNOCK_API bool Varnock_SignData(unsigned short n, const float* power, unsigned short minLevel,
                                  unsigned short window, short*& sign);

// Frees every array the library has handed out.
VARNOCK_API void Varnock_ReleaseMemory();

// Near-field intensity at radii i*dr (micrometres) by an inverse Hankel transform of order zero,
// up to the first radius 40 dB below the maximum so far. The incoming nearField is ignored.
VARNOCK_API bool Varnock_NearField(unsigned short n, const float* power, const float* angle, const short* sign,
                                   float dr, float wavelength, float*& nearField, unsigned short& count);

// Effective area (square micrometres) of a near-field intensity profile sampled at i*dr.
VARNOCK_API float Varnock_ComputeEffArea(unsigned short n, const float* intensity, float dr);

// Merges scans taken at gains a decade apart (ascending) into one profile in the units of the
// highest-gain scan; levels[s] is the value at which scan s saturates.
VARNOCK_API bool Varnock_StitchDataTogether(unsigned short nPoints, unsigned short nScans, float* scans[],
                                            float levels[], float* out);
