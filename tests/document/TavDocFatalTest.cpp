#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/PlainTavDoc.h"
#include "win32/FatalAppExit.h"

#include <gtest/gtest.h>

TEST(TavDocDeathTest, APauseWithoutATimerEndsTheProcess)
{
    InstallStringTable();
    // Without a Qt application there is no event loop, so no timer can be made.
    EXPECT_EXIT(
        {
            CWinApp app("Tessarine Viewer");
            FakeMainFrame frame(app);
            PlainTavDoc doc;
            doc.PauseFor(500);
        },
        ::testing::ExitedWithCode(kFatalExitCode), "No timers available");
}
