// Each window kind opened as a person opens it: its key, its Window menu item, its toolbar
// button, over a Notes window shown normally or maximised.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const ViewKind& Notes()
{
    return kViewKinds.back();
}

class OpenView : public ::testing::TestWithParam<ViewKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Start({TAV_SAMPLE}));
        ShowKinds(session, {Notes()});
    }

    // The new window is the second, of the kind, active and showing its data (a fresh Notes
    // window a blank page).
    void ExpectOpenedOverTheNotes()
    {
        const auto windows = session.Windows();
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(KindOf(windows[0]), Notes().name);
        EXPECT_EQ(KindOf(windows[1]), GetParam().name);
        EXPECT_TRUE(windows[1].active);
        ExpectShowsItsData(session, 1, "");
    }

    ProgramSession session;
};

TEST_P(OpenView, ByItsKeyOverANormalWindow)
{
    session.PressKey(GetParam().key);
    ExpectOpenedOverTheNotes();
    EXPECT_FALSE(session.Windows().at(1).maximized);
}

TEST_P(OpenView, ByItsKeyWhileAnotherWindowIsMaximised)
{
    ASSERT_TRUE(session.DoubleClickWindow(0));
    ASSERT_TRUE(session.Windows().at(0).maximized);
    session.PressKey(GetParam().key);
    ExpectOpenedOverTheNotes();
    EXPECT_TRUE(session.Windows().at(1).maximized) << "a window opened over a maximised one is maximised too";
}

TEST_P(OpenView, ByItsWindowMenuItem)
{
    ASSERT_TRUE(session.ChooseMenu({"Window", GetParam().menuItem}));
    ExpectOpenedOverTheNotes();
}

TEST_P(OpenView, ByItsToolbarButton)
{
    ASSERT_TRUE(session.ClickToolButton(GetParam().command));
    ExpectOpenedOverTheNotes();
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenView, ::testing::ValuesIn(kViewKinds), ViewKindName());

} // namespace
