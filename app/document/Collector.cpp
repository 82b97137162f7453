#include "document/Collector.h"

#include "win32/Clock.h"

CCollector::CCollector(int count, UINT periodMs, CWnd* owner_)
    : remaining(count), owner(owner_), period(periodMs < 10 ? 10 : periodMs - 5), last(timeGetTime())
{
}

void CCollector::CountDown()
{
    if (remaining > 0) {
        --remaining;
    }
}

BOOL CCollector::IsDue(DWORD now)
{
    if (!IsActive()) {
        return FALSE;
    }
    // Modular difference, so the wrap of the millisecond clock does not make every tick due.
    if (static_cast<DWORD>(now - last) < period) {
        return FALSE;
    }
    last = now;
    return TRUE;
}
