#pragma once

#include "mfc/CWnd.h"

#include <algorithm>
#include <string>

// The step a small spin scroll bar asks for: +1 for its up arrow, -1 for its down arrow and 0
// for every other scroll code, which the dialogs ignore.
inline int SpinArrowStep(UINT code)
{
    if (code == SB_LINEUP) {
        return 1;
    }
    return code == SB_LINEDOWN ? -1 : 0;
}

// Steps the whole number typed in a dialog's edit by `step`, kept within lowest … highest, writes
// it back and hands it on.
inline UINT StepDlgItemInt(CWnd& dialog, int edit, int step, UINT lowest, UINT highest)
{
    const auto typed = static_cast<long long>(dialog.GetDlgItemInt(edit, nullptr, FALSE));
    const auto next = static_cast<UINT>(std::clamp<long long>(typed + step, lowest, highest));
    dialog.SetDlgItemText(edit, std::to_string(next).c_str());
    return next;
}
