#include "shell/ShellHarness.h"
#include "shell/ViewKindRows.h"
#include "support/TestPicture.h"

#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class MainFrameLookTest : public ::testing::Test, protected ViewHarness {};

} // namespace

// The main frame with two child frames, as a person sees it: saved to a picture for a look.
TEST_F(MainFrameLookTest, TwoChildFramesInTheMainWindow)
{
    TestFrame* frame = MakeMainFrame<TestFrame>();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 1000, 700, TRUE);
    CDocTemplate* rect = MakeHarnessTemplate<VIEW_RECTANGULAR>(IDR_RECTANGULAR);
    CDocTemplate* notes = MakeHarnessTemplate<VIEW_NOTES>(IDR_NOTES);
    app.AddDocTemplate(rect);
    app.AddDocTemplate(notes);
    // One rectangular view may be open at a time, and up to twenty notes views below.
    frame->RegisterViewKind(VIEW_RECTANGULAR, rect, &IsViewOfClass<KindView<VIEW_RECTANGULAR>>, 1, 0);
    frame->RegisterViewKind(VIEW_NOTES, notes, &IsViewOfClass<KindView<VIEW_NOTES>>, 20, 0);

    rect->OpenDocumentFile(nullptr);
    // The active child is fetched right after each opening, because opening the next view makes
    // another child active.
    auto* rectFrame = dynamic_cast<CViewFrame*>(frame->MDIGetActive());
    ASSERT_EQ(rectFrame->CreateLocalToolbar(IDR_RECTANGULAR), 0);
    rectFrame->SetWindowText("Rectangular View - Quorvane inc.");
    rectFrame->MoveWindow(10, 10, 420, 300, TRUE);
    ASSERT_NE(frame->OpenView(VIEW_NOTES), nullptr);
    CMDIChildWnd* notesFrame = frame->MDIGetActive();
    notesFrame->SetWindowText("Notes - Quorvane Inc.");
    // The first frame ends at x = 430 and this one begins at 460, so neither covers the other's
    // centre.
    notesFrame->MoveWindow(460, 120, 380, 260, TRUE);
    frame->m_statusBar.SetPaneText(1, "Gain 20 dB");
    frame->m_statusBar.SetPaneText(2, "1310.0 nm");
    frame->m_statusBar.SetPaneText(3, "Angular Limit: 40.00");
    // The command update and the pending events must run before the grab, which shows the window
    // as it is at that moment.
    frame->OnIdleUpdateCmdUI();
    Deliver();

    const QImage picture = frame->Widget()->grab().toImage();
    ASSERT_TRUE(PictureFolder().Save(picture, "tav-main-frame-two-children.png"));
    EXPECT_EQ(picture.size(), frame->Widget()->size());
    // Each view's client shows white where its frame stands, in the main window's coordinates.
    for (CMDIChildWnd* child : {static_cast<CMDIChildWnd*>(rectFrame), notesFrame}) {
        QWidget* view = child->GetActiveView()->Widget();
        // The picture is of the main window, so the view's centre is converted to that window's
        // coordinates before the pixel is read.
        const QPoint centre = view->mapTo(frame->Widget(), view->rect().center());
        EXPECT_EQ(picture.pixelColor(centre), QColor(Qt::white)) << child->GetWindowText();
    }
    // The notes view was opened last and is active, so its menu is the one shown.
    EXPECT_EQ(frame->GetShownMenuId(), IDR_NOTES);
    EXPECT_EQ(notesFrame->Widget()->windowTitle(), "Notes - Quorvane Inc.");
}
