#include "document/BrimlowDoc.h"

BOOL CBrimlow32Doc::SetAzimuthScanCount(WORD n)
{
    if (!IsAllowedAzimuthScanCount(n)) {
        return FALSE;
    }
    const BOOL wasCollecting = IsCollecting();
    SetCollect(FALSE);
    m_settings.azimuthScans = n;
    m_settings.has3DData = 0;
    LeaveDisplayModes();
    FreeBuffers();
    AllocateBuffers();
    BuildThetaTable();
    if (wasCollecting) {
        SetCollect(TRUE);
    }
    return TRUE;
}

void CBrimlow32Doc::LeaveDisplayModes()
{
    // The dialogs of both modes come and go with the document commands; their data goes with the buffers.
    m_replayMode = 0;
    m_crossSectionMode = 0;
}
