#pragma once

#include "win32/WinTypes.h"

class CWnd;

// One collecting view: how many scans it still wants and how often.
class CCollector {
public:
    // A period below 10 ms becomes 10 ms; any other is shortened by 5 ms.
    CCollector(int count, UINT periodMs, CWnd* owner);

    BOOL IsActive() const { return remaining != 0 ? TRUE : FALSE; }
    void CountDown();
    // Due once a full period has passed since the last due moment (which then moves to now).
    BOOL IsDue(DWORD now);

    std::int32_t remaining; // -1 without end, 0 inactive
    CWnd* owner;
    DWORD period;
    DWORD last;
};
