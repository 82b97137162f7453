/*
 * Checks how commands and activation travel between the main frame, a topographic view and the
 * view's viewer part. GluedTopoView overrides the viewer hooks, notes the calls in a shared log
 * and passes them on to C2dView, so a test can compare the order of calls with an expected list.
 * The log, the claimed command and the view counter are static and outlive a test, which is why
 * SetUp resets them before a view is opened.
 */
#include "BeamDoc.h"

#include "ivf/SceneToolkit.h"
#include "support/NeedsDisplay.h"
#include "views/scene/TopoView.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>

#include <QGuiApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the viewer parts of the test views were asked, in order.
std::vector<std::string>& PartLog()
{
    static std::vector<std::string> log;
    return log;
}

// A topographic view whose viewer part records what reaches it and takes the command `claimed`.
class GluedTopoView : public C2dView {
public:
    // The command id the part takes for itself; 0 stands for none in these tests.
    static inline UINT claimed = 0;
    static inline int made = 0;

    GluedTopoView() : name_("view " + std::to_string(++made)) {}

    bool IvfOnCmdMsg(std::uint32_t id, int code, void* extra) override
    {
        // A CN_COMMAND with extra set is left out of the log, so "part command" stands for a
        // command sent without it. Such a call can still be claimed below.
        if (id == ID_RESOLUTION_HIGH && !(code == CN_COMMAND && extra != nullptr)) {
            PartLog().push_back(code == CN_UPDATE_COMMAND_UI ? "part update" : "part command");
        }
        // A claimed id returns before the base class is asked, which keeps the view's own handlers
        // from running.
        return id == claimed || C2dView::IvfOnCmdMsg(id, code, extra);
    }
    void IvfOnActivateComponent() override
    {
        PartLog().push_back(name_ + " activated");
        C2dView::IvfOnActivateComponent();
    }
    void IvfOnDeactivateComponent() override
    {
        PartLog().push_back(name_ + " deactivated");
        C2dView::IvfOnDeactivateComponent();
    }

private:
    std::string name_;
};

// Topographic views in live viewers inside a main frame on X.
class SceneViewGlue : public ::testing::Test, protected ViewHarness {
protected:
    void SetUp() override
    {
        // Tested before the toolkit starts, because the live viewers need the X platform plugin of
        // Qt.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            SKIP_OR_FAIL_WITHOUT("an X display");
        }
        ASSERT_TRUE(StartSceneToolkit());
        PartLog().clear();
        GluedTopoView::claimed = 0;
        GluedTopoView::made = 0;
        topoTemplate = new CDocTemplate(
            IDR_TOPOGRAPHIC, [] { return new BeamDoc; }, [] { return new HarnessViewFrame; },
            [] { return new GluedTopoView; });
        app.AddDocTemplate(topoTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        ASSERT_NE(main, nullptr);
        main->MoveWindow(0, 0, 900, 700, TRUE);
    }

    GluedTopoView* OpenView()
    {
        topoTemplate->OpenDocumentFile(nullptr);
        // Lets waiting messages run first, so that the activation is in the log when the caller
        // looks.
        Deliver();
        return dynamic_cast<GluedTopoView*>(main->MDIGetActive()->GetActiveView());
    }

    CDocTemplate* topoTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
};

TEST_F(SceneViewGlue, TheViewerPartIsAskedBeforeTheViewsOwnHandlers)
{
    GluedTopoView* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetViewer(), nullptr);
    PartLog().clear();

    // Declined: the part sees the update and the command first, then the view's handlers run.
    view->m_settings.resolution = 2;
    CCmdUI declined(ID_RESOLUTION_HIGH);
    declined.DoUpdate(view, TRUE);
    EXPECT_EQ(declined.GetCheck(), 1);
    // Set to another value, so that the 2 expected below can only come from the command handler.
    view->m_settings.resolution = 0;
    main->SendMessage(WM_COMMAND, ID_RESOLUTION_HIGH);
    EXPECT_EQ(view->m_settings.resolution, 2u);
    // The first update comes from DoUpdate. Sending WM_COMMAND gives the other two entries: the
    // frame asks for the command's state before it routes the command.
    EXPECT_EQ(PartLog(), (std::vector<std::string>{"part update", "part update", "part command"}));

    // Claimed: neither of the view's handlers runs, and the command stays enabled.
    GluedTopoView::claimed = ID_RESOLUTION_HIGH;
    PartLog().clear();
    CCmdUI claimed(ID_RESOLUTION_HIGH);
    claimed.DoUpdate(view, TRUE);
    EXPECT_TRUE(claimed.IsEnabled());
    // The resolution is still 2 here, so the view's update handler would have set the check mark.
    EXPECT_EQ(claimed.GetCheck(), 0);
    view->m_settings.resolution = 0;
    main->SendMessage(WM_COMMAND, ID_RESOLUTION_HIGH);
    EXPECT_EQ(view->m_settings.resolution, 0u);
    EXPECT_EQ(PartLog(), (std::vector<std::string>{"part update", "part update", "part command"}));
}

TEST_F(SceneViewGlue, ActivationAndDeactivationReachTheViewerParts)
{
    GluedTopoView* first = OpenView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PartLog(), std::vector<std::string>{"view 1 activated"});

    GluedTopoView* second = OpenView();
    ASSERT_NE(second, nullptr);
    main->MDIActivate(first->GetParentFrame());
    Deliver();
    // The log is not cleared between the steps, so it holds the whole history: opening the second
    // view deactivates the first, and MDIActivate reverses that.
    EXPECT_EQ(PartLog(), (std::vector<std::string>{"view 1 activated", "view 1 deactivated", "view 2 activated",
                                                   "view 2 deactivated", "view 1 activated"}));
}

} // namespace
