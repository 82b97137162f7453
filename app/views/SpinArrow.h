#pragma once

#include "mfc/CWnd.h"

// The step a small spin scroll bar asks for: +1 for its up arrow, -1 for its down arrow and 0
// for every other scroll code, which the time statistics dialogs ignore.
inline int SpinArrowStep(UINT code)
{
    if (code == SB_LINEUP) {
        return 1;
    }
    return code == SB_LINEDOWN ? -1 : 0;
}
