#include "ivf/CIvfApp.h"

#include "ivf/SceneToolkit.h"

#include <Inventor/SoDB.h>
#include <Inventor/sensors/SoSensorManager.h>

void CIvfApp::IvfInitInstance()
{
    StartSceneToolkit();
}

void CIvfApp::IvfOnIdle(long /*count*/)
{
    if (IsSceneToolkitStarted()) {
        SoDB::getSensorManager()->processDelayQueue(TRUE);
    }
}

void CIvfApp::IvfExitInstance()
{
    // Nothing to release: widgets holding viewers may still be deleted after this point, so the
    // toolkit stays up until IvfStopToolkit.
}

void CIvfApp::IvfStopToolkit()
{
    StopSceneToolkit();
}
