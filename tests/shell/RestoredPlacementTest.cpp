/*
 * Checks that a maximised child window keeps the rectangle it returns to on Restore. The rectangle
 * is set once, then has to outlast a resize of the main window, a save, a close and reopen, and a
 * second resize, with the helper reading it back after each stage.
 */
#include "mfc/CMDIChildWnd.h"
#include "shell/AppFixture.h"

#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

class RestoredPlacement : public StartedApp {
protected:
    // Needs an active child window. An ASSERT that fails here leaves only this helper, not the
    // calling test.
    void ExpectNormalRectangle(const RECT& expected, UINT showCmd)
    {
        WINDOWPLACEMENT placement{};
        ASSERT_TRUE(frame->MDIGetActive()->GetWindowPlacement(&placement));
        EXPECT_EQ(placement.showCmd, showCmd);
        EXPECT_EQ(placement.rcNormalPosition.left, expected.left);
        EXPECT_EQ(placement.rcNormalPosition.top, expected.top);
        EXPECT_EQ(placement.rcNormalPosition.right, expected.right);
        EXPECT_EQ(placement.rcNormalPosition.bottom, expected.bottom);
    }

    void ResizeMainWindow(int width, int height)
    {
        frame->MoveWindow(0, 0, width, height, TRUE);
        QCoreApplication::processEvents();
    }
};

TEST_F(RestoredPlacement, AMaximisedViewKeepsItsNormalRectangleThroughResizesAndFiles)
{
    const RECT normal{20, 30, 420, 330};
    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(frame->MDIGetActive()->GetWindowPlacement(&placement));
    placement.rcNormalPosition = normal;
    placement.showCmd = SW_SHOWMAXIMIZED;
    frame->MDIGetActive()->SetWindowPlacement(&placement);
    ResizeMainWindow(900, 700);
    ExpectNormalRectangle(normal, SW_SHOWMAXIMIZED);

    const std::string path = PathOf("maximised.kvd");
    ASSERT_TRUE(frame->SaveWorkspace(path.c_str()));
    // With the old window gone, the rectangle can only come back from the saved file.
    app.CloseAllDocuments(TRUE);
    ASSERT_NE(frame->OpenWorkspace(path.c_str()), nullptr);
    ResizeMainWindow(1000, 750);
    ExpectNormalRectangle(normal, SW_SHOWMAXIMIZED);
    auto* window = qobject_cast<QMdiSubWindow*>(frame->MDIGetActive()->Widget());
    window->showNormal();
    // RECT holds edges and QRect holds sizes: 420 - 20 gives the width 400 and 330 - 30 the height
    // 300.
    EXPECT_EQ(window->geometry(), QRect(20, 30, 400, 300)) << "Restore gives the normal rectangle back";
}

} // namespace
