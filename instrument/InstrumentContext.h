#pragma once

#include "instrument/InstrumentStatus.h"
#include "win32/DeviceIo.h"
#include "win32/VersionInfo.h"

#include <cstdint>

// How a context reaches its card.
enum CardInterface : std::int16_t {
    kInterfaceInvalid = -1,
    kInterfaceDriver = 0,
    kInterfaceBoard = 2,
};

// Which clock measures the context's waits; chosen once, on first use.
enum ClockSource : int {
    kClockNotChosen = 0,
    kClockMultimedia = 1,
    kClockPerformanceCounter = 2,
    kClockTickCount = 3,
};

struct InstrumentContext {
    HANDLE device = nullptr;
    int lastError = kInstrumentSuccess;
    std::int16_t headClass = 0;
    std::int16_t cardVersion = 0;
    std::int16_t headFlag = -1;
    std::int16_t cardInterface = kInterfaceDriver;
    std::uint16_t cardIndex = 0;
    int bufferPoints = 4096;
    int armed = 0;
    OSVERSIONINFOA systemVersion{};
    int clockSource = kClockNotChosen;
};
