// Workspaces given on the command line, as a file manager or a shell starts the program.
#include "acceptance/ProgramSession.h"
#include "acceptance/ViewKinds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A view that draws shows more than one colour, brought to the front.
void ExpectDrawn(ProgramSession& session, std::size_t index)
{
    ASSERT_TRUE(session.ClickWindow(index));
    EXPECT_TRUE(session.WaitUntil([&] { return Pixels::DistinctColours(session.GrabView(index)) > 1; }))
        << "window " << index << " (" << session.Windows().at(index).caption << ") shows nothing";
}

TEST(CommandLine, TheSampleOpensInOneRectangularWindowThatDraws)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const auto windows = session.Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].caption.rfind("Rectangular View", 0), 0u) << windows[0].caption;
    EXPECT_TRUE(windows[0].active);
    EXPECT_NE(session.MainCaption().find("sample"), std::string::npos) << session.MainCaption();
    ExpectDrawn(session, 0);
}

// The workspace of the sample with one more window of a kind, saved by the program itself.
std::string SavedWith(const ViewKind& kind, const std::string& folder)
{
    const std::string path = folder + "/" + kind.name + ".kvd";
    ProgramSession session;
    EXPECT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey(kind.key);
    session.Expect(ProgramSession::Answer::File(path, "Data"));
    EXPECT_TRUE(session.ChooseMenu({"File", "Save As..."}));
    return path;
}

class TwoKindsOnTheCommandLine : public ::testing::TestWithParam<ViewKind> {};

TEST_P(TwoKindsOnTheCommandLine, OpenBothWindows)
{
    TemporaryFolder saved;
    const std::string path = SavedWith(GetParam(), saved.Path());
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    const auto windows = session.Windows();
    ASSERT_EQ(windows.size(), 2u);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ExpectDrawn(session, i);
    }
}

INSTANTIATE_TEST_SUITE_P(WithRectangular, TwoKindsOnTheCommandLine, ::testing::ValuesIn(kViewKinds.begin() + 1, kViewKinds.end()),
                         ViewKindName());

} // namespace
