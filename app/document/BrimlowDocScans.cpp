#include "document/BrimlowDoc.h"

#include <algorithm>

int CBrimlow32Doc::ProcessScans()
{
    for (int axis = 0; axis < 2; ++axis) {
        if (m_rawCount[axis] == 0 || !m_loading) {
            continue;
        }
        // A stored profile was processed when it was saved: it is taken over unchanged.
        const int count = std::min<int>(m_rawCount[axis], kProfilePoints);
        std::copy(m_rawScan[axis].get(), m_rawScan[axis].get() + count, m_profile[axis].get());
        m_pointCount[axis] = static_cast<WORD>(count);
        FindAxisPeak(static_cast<WORD>(axis));
    }
    return 1;
}
