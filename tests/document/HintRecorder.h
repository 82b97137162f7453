#pragma once

#include "document/UpdateCode.h"
#include "mfc/CView.h"

#include <vector>

// A view without a frame: records the hints it is given and the scan-mode messages posted to it,
// in the order they come.
struct HintRecorder : CView {
    struct Event {
        bool posted;
        UINT code;
        WORD wParam;
        bool operator==(const Event& other) const
        {
            return posted == other.posted && code == other.code && wParam == other.wParam;
        }
    };

    HintRecorder() { CreateWindowHandle(); }
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        hints.push_back(hint);
        events.push_back({false, LOWORD(hint), HIWORD(hint)});
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_SCAN_MODE_CHANGED) {
            events.push_back({true, message, static_cast<WORD>(wParam)});
        }
        return CView::WindowProc(message, wParam, lParam);
    }

    std::vector<LPARAM> hints;
    std::vector<Event> events;
};

// A hint given to the views, and a message posted to them.
inline HintRecorder::Event Hint(UINT code, WORD wParam)
{
    return {false, code, wParam};
}

inline HintRecorder::Event Posted(UINT code)
{
    return {true, code, 0};
}
