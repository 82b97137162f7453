// A program with a window of every kind open and nothing to collect waits for its user: its loop
// goes quiet and no timer of the scene toolkit is left to wake it.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include <Inventor/SbTime.h>
#include <Inventor/SoDB.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <gtest/gtest.h>

namespace {

bool SceneTimerPending()
{
    SbTime due;
    return SoDB::getSensorManager()->isTimerSensorPending(due) != FALSE;
}

} // namespace

TEST(Idle, WithEveryWindowKindOpenTheProgramSleeps)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    ShowKinds(session, {kViewKinds.begin(), kViewKinds.end()});
    EXPECT_TRUE(session.Settle()) << "the loop never went quiet";
    EXPECT_TRUE(session.WaitUntil([] { return !SceneTimerPending(); })) << "a scene timer keeps waking the program";
}
