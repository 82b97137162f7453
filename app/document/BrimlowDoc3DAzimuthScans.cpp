#include "document/BrimlowDoc.h"

BOOL CBrimlow32Doc::SetAzimuthScanCount(WORD n)
{
    if (!IsAllowedAzimuthScanCount(n)) {
        return FALSE;
    }
    const BOOL wasCollecting = IsCollecting();
    SetCollect(FALSE);
    // Left while the buffers still fit the old count: leaving redraws every view.
    LeaveDisplayModes();
    m_settings.azimuthScans = n;
    m_settings.has3DData = 0;
    FreeBuffers();
    AllocateBuffers();
    BuildThetaTable();
    if (wasCollecting) {
        SetCollect(TRUE);
    }
    return TRUE;
}
