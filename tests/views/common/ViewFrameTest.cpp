/*
 * Tests child frames in an MDI main frame: where they open, what they store in the profile, how
 * they minimise, restore and close, and how menu bar and toolbar follow them. The fixture
 * registers a rectangular and a polar template; OpenDocument makes a document with its first view,
 * and OpenView adds further views to the same document. Views note their updates and their
 * destruction in HarnessLog, so tests of order clear it just before the step they measure. Deliver
 * stands between a step that may finish through pending events and the checks on it.
 */
#include "support/RecordImage.h"
#include "support/ViewHarness.h"
#include "views/common/ViewKind.h"
#include "views/common/WindowRectEntry.h"

#include "document/UpdateCode.h"
#include "mfc/StringTable.h"
#include "mfc/SystemMetrics.h"
#include "services/PopupMenuService.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <climits>
#include <gtest/gtest.h>

namespace {

using RectView = KindView<VIEW_RECTANGULAR>;
using PolarView = KindView<VIEW_POLAR>;

// The position is relative to the parent widget, so for a child frame it is counted from the
// corner of the MDI client, and the size includes the frame's own border.
QRect Geometry(CWnd* frame)
{
    return frame->Widget()->geometry();
}

class ViewFrameTest : public ::testing::Test, protected ViewHarness {
protected:
    ViewFrameTest()
    {
        rectTemplate = MakeHarnessTemplate<VIEW_RECTANGULAR>(IDR_RECTANGULAR);
        polarTemplate = MakeHarnessTemplate<VIEW_POLAR>(IDR_POLAR);
        app.AddDocTemplate(rectTemplate);
        app.AddDocTemplate(polarTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
    }

    // A new document shown in a rectangular view.
    HarnessDoc* OpenDocument()
    {
        return dynamic_cast<HarnessDoc*>(rectTemplate->OpenDocumentFile(nullptr));
    }

    // A further view of the document.
    ProbeView* OpenView(CDocTemplate* docTemplate, CDocument* document)
    {
        // Creating the frame does not yet update the view. InitialUpdateFrame sends the first
        // update and then, with TRUE, shows the frame, so both calls are needed in this order.
        CFrameWnd* frame = docTemplate->CreateNewFrame(document, nullptr);
        docTemplate->InitialUpdateFrame(frame, document, TRUE);
        return dynamic_cast<ProbeView*>(frame->GetActiveView());
    }

    static CMDIChildWnd* FrameOf(CView* view) { return dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()); }

    // The default "(none)" lets a missing entry be told from an empty one.
    CString Profile(const char* section, const char* entry) { return app.GetProfileString(section, entry, "(none)"); }

    CDocTemplate* rectTemplate = nullptr;
    CDocTemplate* polarTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
};

} // namespace

TEST_F(ViewFrameTest, FirstUpdateRunsBeforeTheFrameShows)
{
    HarnessDoc* doc = OpenDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(HarnessLog().empty());
    // The log is written during opening, so its first line records that the frame was still hidden
    // then, while the check below finds it visible afterwards.
    EXPECT_EQ(HarnessLog().front(), "initial update, frame hidden");
    EXPECT_EQ(HarnessLog().at(1), "update 0") << "the framework's first update carries hint 0";
    CMDIChildWnd* active = main->MDIGetActive();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->IsWindowVisible());
    EXPECT_EQ(main->GetActiveDocument(), doc);
}

TEST_F(ViewFrameTest, FramePlacementFromTheProfile)
{
    // A frame is at least an eighth of the screen wide and a sixth of it high. The asserts keep
    // that below 301, otherwise the minimum would enlarge the 300 by 300 frames expected here.
    const int minWidth = GetSystemMetrics(SM_CXSCREEN) / 8;
    const int minHeight = GetSystemMetrics(SM_CYSCREEN) / 6;
    ASSERT_LT(minWidth, 301);
    ASSERT_LT(minHeight, 301);
    // The client must have room for the 400 by 300 case, so the main frame gets a fixed size and
    // the client is measured after its layout has settled.
    main->MoveWindow(0, 0, 900, 700, TRUE);
    Deliver();
    const QRect client(QPoint(0, 0), main->MDIClient()->viewport()->size());
    ASSERT_GT(client.width(), 500);
    ASSERT_GT(client.height(), 400);
    // A 300 by 300 rectangle that starts inside the client but runs 200 past its right edge and
    // 250 past its bottom. In a client of 880 by 600 it would be 780,550,1080,850 and has to move
    // to 580,300 with its size kept.
    const std::string nearCorner = std::to_string(client.width() - 100) + "," +
                                   std::to_string(client.height() - 50) + "," + std::to_string(client.width() + 200) +
                                   "," + std::to_string(client.height() + 250) + ",1";
    // An entry holds left, top, right, bottom and show state. A rectangle that fits is moved
    // without changing its size, so -20,-10,380,290 becomes 400 by 300 at the corner, and one
    // larger than the client is cut to it. An entry that is missing, too short, not numeric or too
    // large for an int gives the default of 300 by 300.
    const struct {
        std::string entry;
        QRect expected;
    } cases[] = {
        {"", QRect(0, 0, 300, 300)},
        {"-20,-10,380,290,1", QRect(0, 0, 400, 300)},
        // Whatever the state, the rectangle is brought inside the MDI client.
        {"-20,-10,380,290,3", QRect(0, 0, 400, 300)},
        {nearCorner, QRect(client.width() - 300, client.height() - 300, 300, 300)},
        {"-2147483648,-2147483648,2147483647,2147483647,3", client},
        {"100,100,16100,16100,1", client},
        // The view asks for one pixel less; the frame keeps its minimum.
        {"10,20,30,40,1", QRect(10, 20, minWidth, minHeight)},
        {"1,2,3", QRect(0, 0, 300, 300)},
        {"a,b,c,d,e", QRect(0, 0, 300, 300)},
        {"99999999999,0,10,10,1", QRect(0, 0, 300, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.empty() ? "(missing)" : c.entry);
        // A null value removes the entry. It has to be set in each round, because closing the
        // previous document wrote its own placement there.
        app.WriteProfileString("WNDRECT", "DIDORORFILE", c.entry.empty() ? nullptr : c.entry.c_str());
        HarnessDoc* doc = OpenDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(Geometry(main->MDIGetActive()), c.expected);
        doc->OnCloseDocument();
    }
}

TEST_F(ViewFrameTest, ClosingWritesThePlacementToTheProfile)
{
    HarnessDoc* doc = OpenDocument();
    main->MDIGetActive()->MoveWindow(15, 25, 320, 240, FALSE);
    doc->OnCloseDocument();
    // The stored numbers are edges, not sizes: 15 + 320 is 335 and 25 + 240 is 265. The last
    // number is the normal show state.
    EXPECT_EQ(Profile("WNDRECT", "DIDORORFILE"), "15,25,335,265,1");
}

TEST_F(ViewFrameTest, NormalRectangleSurvivesMinimiseAndMaximise)
{
    OpenDocument();
    CMDIChildWnd* frame = main->MDIGetActive();
    frame->MoveWindow(10, 20, 290, 180, FALSE);
    auto* window = qobject_cast<QMdiSubWindow*>(frame->Widget());
    // The normal rectangle must read the same in every state, with 10 + 290 as right edge and 20 +
    // 180 as bottom, while the show command changes. An ASSERT in here leaves just this function,
    // not the test.
    const auto expectPlacement = [&](UINT showCmd) {
        WINDOWPLACEMENT placement{};
        ASSERT_TRUE(frame->GetWindowPlacement(&placement));
        EXPECT_EQ(placement.length, 44u);
        EXPECT_EQ(placement.showCmd, showCmd);
        EXPECT_EQ(placement.rcNormalPosition.left, 10);
        EXPECT_EQ(placement.rcNormalPosition.top, 20);
        EXPECT_EQ(placement.rcNormalPosition.right, 300);
        EXPECT_EQ(placement.rcNormalPosition.bottom, 200);
    };
    window->showMinimized();
    EXPECT_TRUE(frame->IsIconic());
    expectPlacement(SW_SHOWMINIMIZED);
    // Goes straight from minimised to maximised, so the normal rectangle has to survive two
    // changes without being shown in between.
    window->showMaximized();
    EXPECT_TRUE(frame->IsZoomed());
    expectPlacement(SW_SHOWMAXIMIZED);
    window->showNormal();
    expectPlacement(SW_SHOWNORMAL);
    EXPECT_EQ(Geometry(frame), QRect(10, 20, 290, 180));
}

TEST_F(ViewFrameTest, RestoredPlacementShowsTheRecordedState)
{
    HarnessDoc* doc = OpenDocument();
    auto* view = dynamic_cast<ProbeView*>(main->MDIGetActive()->GetActiveView());
    view->m_placement.placement.rcNormalPosition = RECT{30, 40, 330, 300};
    view->m_placement.placement.showCmd = SW_SHOWMAXIMIZED;
    // Changing the record alone moves nothing; this hint makes the view apply it to its frame.
    doc->UpdateAllViews(nullptr, MAKELONG(UM_RESTORE_PLACEMENT, 0));
    CMDIChildWnd* frame = main->MDIGetActive();
    EXPECT_TRUE(frame->IsZoomed());
    // The maximised frame hides the recorded rectangle. Going back to normal brings it out: 330 -
    // 30 is 300 wide and 300 - 40 is 260 high.
    qobject_cast<QMdiSubWindow*>(frame->Widget())->showNormal();
    EXPECT_EQ(Geometry(frame), QRect(30, 40, 300, 260));
}

TEST_F(ViewFrameTest, RestoredPlacementIsBroughtInsideTheClient)
{
    HarnessDoc* doc = OpenDocument();
    auto* view = dynamic_cast<ProbeView*>(main->MDIGetActive()->GetActiveView());
    CMDIChildWnd* frame = main->MDIGetActive();
    const QSize client = main->MDIClient()->viewport()->size();
    // The second rectangle keeps its 300 by 300 and moves by 50 and 60 to the corner. The third is
    // wider than an int can hold, so a plain right minus left would overflow; like the fourth, it
    // has to end up filling the client.
    const struct {
        RECT rect;
        QRect expected;
    } cases[] = {
        {{30, 40, 330, 300}, QRect(30, 40, 300, 260)},
        {{-50, -60, 250, 240}, QRect(0, 0, 300, 300)},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, QRect(QPoint(0, 0), client)},
        {{0, 0, 16000, 16000}, QRect(QPoint(0, 0), client)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.left);
        view->m_placement.placement.rcNormalPosition = c.rect;
        view->m_placement.placement.showCmd = SW_SHOWNORMAL;
        doc->UpdateAllViews(nullptr, MAKELONG(UM_RESTORE_PLACEMENT, 0));
        EXPECT_EQ(Geometry(frame), c.expected);
        // Reads the placement back from the frame, to show that the adjusted rectangle is what it
        // now holds and not the one that was asked for.
        WINDOWPLACEMENT placement{};
        ASSERT_TRUE(frame->GetWindowPlacement(&placement));
        EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, c.expected.width())
            << "the placement saved again is the one shown";
    }
}

TEST_F(ViewFrameTest, FrameKeepsTheViewsMinimumSize)
{
    OpenDocument();
    CMDIChildWnd* frame = main->MDIGetActive();
    frame->MoveWindow(0, 0, 20, 20, FALSE);
    EXPECT_EQ(Geometry(frame).width(), GetSystemMetrics(SM_CXSCREEN) / 8);
    EXPECT_EQ(Geometry(frame).height(), GetSystemMetrics(SM_CYSCREEN) / 6);
}

TEST_F(ViewFrameTest, ViewMayRefuseToClose)
{
    OpenDocument();
    CMDIChildWnd* frame = main->MDIGetActive();
    auto* view = dynamic_cast<ProbeView*>(frame->GetActiveView());
    view->confirmErase = FALSE;
    // Closes through the widget, as the close box does, so that the view gets its chance to
    // refuse. Deliver runs before the check so that a delayed close would still be noticed.
    frame->Widget()->close();
    Deliver();
    EXPECT_EQ(main->MDIGetActive(), frame);
    view->confirmErase = TRUE;
    frame->Widget()->close();
    Deliver();
    EXPECT_EQ(main->MDIGetActive(), nullptr);
}

TEST_F(ViewFrameTest, EveryClosePathDestroysViewsWhileTheirDocumentStands)
{
    // The lambdas capture nothing and so convert to plain function pointers; each gets the main
    // frame and the document and uses what its way of closing needs.
    const struct {
        const char* name;
        void (*close)(CMDIFrameWnd& main, CDocument& doc);
    } paths[] = {
        {"close box", [](CMDIFrameWnd& main, CDocument&) {
             for (CMDIChildWnd* frame : main.GetChildFrames()) {
                 frame->Widget()->close();
             }
         }},
        {"close all subwindows", [](CMDIFrameWnd& main, CDocument&) { main.MDIClient()->closeAllSubWindows(); }},
        {"close the document", [](CMDIFrameWnd&, CDocument& doc) { doc.OnCloseDocument(); }},
        {"close all documents", [](CMDIFrameWnd&, CDocument&) { AfxGetApp()->CloseAllDocuments(FALSE); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        HarnessDoc* doc = OpenDocument();
        OpenView(polarTemplate, doc);
        // Opening two views has filled the log, and the comparison below wants the destruction
        // entries alone.
        HarnessLog().clear();
        path.close(*main, *doc);
        Deliver();
        // The document is gone by now, so doc must not be used any more; the checks rely on the
        // log, the main frame and the template. The entries say that each view still had its
        // document when it was destroyed, the first opened going first.
        EXPECT_EQ(HarnessLog(), (std::vector<std::string>{"destroy DIDORORFILE with document",
                                                          "destroy POLARDATA with document"}));
        EXPECT_TRUE(main->GetChildFrames().empty());
        EXPECT_TRUE(rectTemplate->GetDocuments().empty()) << "the document went with its last view";
    }
}

TEST_F(ViewFrameTest, AViewClosingItselfDuringAnUpdateIsSafe)
{
    HarnessDoc* doc = OpenDocument();
    auto* second = OpenView(polarTemplate, doc);
    OpenView(polarTemplate, doc);
    // The second of three views closes itself while it handles the update, so the document's list
    // of views changes in the middle of the walk.
    second->closeOnUpdate = TRUE;
    HarnessLog().clear();
    doc->UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
    Deliver();
    const std::string hint = "update " + std::to_string(MAKELONG(UM_DATA_REPLACED, 1));
    // The first view is updated, the second is updated and destroyed, and the third must still get
    // its turn. Three frames less one leaves the two counted below.
    EXPECT_EQ(HarnessLog(), (std::vector<std::string>{hint, hint, "destroy POLARDATA with document", hint}));
    EXPECT_EQ(main->GetChildFrames().size(), 2u);
}

TEST_F(ViewFrameTest, LastViewClosingItselfDuringAnUpdateEndsTheWalk)
{
    HarnessDoc* doc = OpenDocument();
    dynamic_cast<ProbeView*>(main->MDIGetActive()->GetActiveView())->closeOnUpdate = TRUE;
    // Closing the only view takes the document with it while this call is still running on that
    // document, so doc is not touched afterwards.
    doc->UpdateAllViews(nullptr, MAKELONG(UM_DATA_REPLACED, 1));
    Deliver();
    EXPECT_TRUE(rectTemplate->GetDocuments().empty());
}

TEST_F(ViewFrameTest, ActiveDocumentWhileAnotherApplicationIsActive)
{
    HarnessDoc* doc = OpenDocument();
    // The MDI area needs an active subwindow to begin with, or losing it below would prove
    // nothing.
    QApplication::setActiveWindow(main->Widget());
    Deliver();
    ASSERT_NE(main->MDIClient()->activeSubWindow(), nullptr);
    // Another application takes the focus.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    // Confirms that Qt really has dropped its active subwindow, so the answers below must come
    // from the main frame's own record of the active child.
    ASSERT_EQ(main->MDIClient()->activeSubWindow(), nullptr) << "Qt's active subwindow is gone";
    EXPECT_EQ(main->GetActiveDocument(), doc);
    EXPECT_NE(main->MDIGetActive(), nullptr);
}

TEST_F(ViewFrameTest, MenuBarFollowsTheActiveChild)
{
    auto* window = qobject_cast<QMainWindow*>(main->Widget());
    // Reads the menu bar afresh on each call, since its menus change with the active child.
    const auto titles = [&] {
        QStringList list;
        for (QAction* action : window->menuBar()->actions()) {
            list << action->text();
        }
        return list;
    };
    EXPECT_EQ(main->GetShownMenuId(), IDR_MAINFRAME);
    EXPECT_EQ(titles(), (QStringList{"&File", "&View", "&Help"}));

    HarnessDoc* doc = OpenDocument();
    EXPECT_EQ(main->GetShownMenuId(), IDR_RECTANGULAR);
    EXPECT_EQ(titles().at(3), "&Options");
    EXPECT_EQ(titles().at(4), "Data &Collection");
    ProbeView* polar = OpenView(polarTemplate, doc);
    EXPECT_EQ(main->GetShownMenuId(), IDR_POLAR);
    // Activation is tried both ways, here through the main frame and two steps later through the
    // child itself; the menu has to follow each.
    main->MDIActivate(main->GetChildFrames().front());
    EXPECT_EQ(main->GetShownMenuId(), IDR_RECTANGULAR);
    FrameOf(polar)->MDIActivate();
    EXPECT_EQ(main->GetShownMenuId(), IDR_POLAR);
    doc->OnCloseDocument();
    Deliver();
    // With the last child gone the main frame's own menu returns.
    EXPECT_EQ(main->GetShownMenuId(), IDR_MAINFRAME);
}

TEST_F(ViewFrameTest, LocalToolbarStateIsKeptUnderTheKeyName)
{
    HarnessDoc* doc = OpenDocument();
    auto* frame = dynamic_cast<CViewFrame*>(main->MDIGetActive());
    // An unknown toolbar id gives -1 and success gives 0. The frame can still create a real
    // toolbar after the failed attempt.
    EXPECT_EQ(frame->CreateLocalToolbar(9999), -1);
    ASSERT_EQ(frame->CreateLocalToolbar(IDR_RECTANGULAR), 0);
    auto* bar = frame->BarHost()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 6);
    EXPECT_EQ(bar->actions().at(0)->toolTip(), "Start");
    main->SendMessage(WM_COMMAND, ID_LOCAL_TOOLBAR);
    // isHidden reports the bar's own state, whatever its parents do, so it also works when a
    // parent is not on screen.
    EXPECT_TRUE(bar->isHidden());
    doc->OnCloseDocument();

    OpenDocument();
    frame = dynamic_cast<CViewFrame*>(main->MDIGetActive());
    ASSERT_EQ(frame->CreateLocalToolbar(IDR_RECTANGULAR), 0);
    // This is a new bar in a new frame, so its hidden state can only have been stored when the
    // first one was toggled or closed.
    EXPECT_TRUE(frame->BarHost()->findChild<QToolBar*>()->isHidden());
}

TEST_F(ViewFrameTest, TheFrameNeverCarriesTheDocumentName)
{
    HarnessDoc* doc = OpenDocument();
    // Both the path and the title are set, since an MFC frame normally shows its document's title
    // and either could bring the name in.
    doc->SetPathName("/data/run1.kvd");
    doc->SetTitle("run1.kvd");
    EXPECT_FALSE(main->MDIGetActive()->Widget()->windowTitle().contains("run1"));
}
