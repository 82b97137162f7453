#pragma once

#include "document/CSerialLink.h"
#include "win32/Event.h"
#include "win32/WindowTypes.h"

#include <cstdint>

struct InstrumentContext;

// The four events of the hand-over between the document and its acquisition worker: one set,
// made with the document and used by both sides.
struct AcqThreadEvents {
    Event start{Event::Mode::AutoReset};    // one Set, one pass (or the wake-up for stopping)
    Event passDone{Event::Mode::AutoReset}; // the worker finished a pass
    Event stop{Event::Mode::ManualReset};   // end the worker at the next wake-up
    Event ended{Event::Mode::ManualReset};  // the worker has ended
};

// What the worker works with. The GUI thread writes it only while no pass runs (before it signals
// start) and reads the worker's results only after pass-done, the posted message of that pass or
// ended; the events order the two sides.
struct AcqThreadParams {
    AcqThreadEvents events;
    HWND mainWnd = nullptr;
    InstrumentContext* instrument = nullptr;
    CSerialLink stageLink; // the worker's own copy
    int headFlag = 0;
    int headClass = 0;
    std::uint16_t currentAxis = 0; // in and out
    int scanMode = 0;              // 0 single axis, 2 perpendicular, 3 during 3D acquisition
    float phi = 0.0f;
    std::uint16_t gain = 0;        // in and out
    float* profile[2] = {nullptr, nullptr};
    std::uint8_t saturated = 0;    // out, scan mode 3 only
    WPARAM pass = 0;               // travels back as the wParam of the pass's message
};
