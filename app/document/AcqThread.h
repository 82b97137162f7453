#pragma once

#include "document/AcqThreadParams.h"

#include <cstdint>

// The acquisition worker: passes of gain search and multi-gain scans on the block, one per start
// signal, until it finds the stop event set at a wake-up. Returns 0; ended is set on every way out.
DWORD AcqThreadProc(AcqThreadParams* block);

// The worker's steps on the block.
void ThreadSelectAxis(AcqThreadParams& block, std::uint16_t axis);
int ThreadReadPeak(AcqThreadParams& block, int gain);
int ThreadFindGain(AcqThreadParams& block, std::uint16_t* gain);
int ThreadAutoGain(AcqThreadParams& block);
bool ThreadAverageScan(AcqThreadParams& block, float* profile, int n, float* peak, bool* saturated);
void ThreadMultiGainScan(AcqThreadParams& block, std::uint16_t axis);
