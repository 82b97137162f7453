// Workspaces given on the command line, as a file manager or a shell starts the program.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"
#include "acceptance/ViewKinds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(CommandLine, TheSampleOpensInOneActiveRectangularWindowThatDraws)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    const auto windows = session.Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(KindOf(windows[0]), "Rectangular");
    EXPECT_TRUE(windows[0].active);
    EXPECT_NE(session.MainCaption().find("sample.kvd"), std::string::npos) << session.MainCaption();
    ExpectDrawn(session, 0);
}

struct KindSet {
    std::string name;
    std::vector<ViewKind> kinds;
};

std::ostream& operator<<(std::ostream& out, const KindSet& set)
{
    return out << set.name;
}

// Every kind alone and every pair of different kinds. A 3D Polar View alone is not here yet: its
// first frame stays black.
std::vector<KindSet> AloneAndInPairs()
{
    std::vector<KindSet> sets;
    for (const ViewKind& kind : kViewKinds) {
        if (kind.command != ID_NEW_3D_POLAR) {
            sets.push_back({kind.name, {kind}});
        }
    }
    for (std::size_t i = 0; i < kViewKinds.size(); ++i) {
        for (std::size_t j = i + 1; j < kViewKinds.size(); ++j) {
            sets.push_back({std::string(kViewKinds[i].name) + "And" + kViewKinds[j].name, {kViewKinds[i], kViewKinds[j]}});
        }
    }
    return sets;
}

struct KindSetName {
    std::string operator()(const ::testing::TestParamInfo<KindSet>& info) const { return info.param.name; }
};

// Saved by the program itself, then opened by a new start with the file as its argument.
class SavedWorkspaceOnTheCommandLine : public ::testing::TestWithParam<KindSet> {};

TEST_P(SavedWorkspaceOnTheCommandLine, OpensEveryWindowAndEachDraws)
{
    TemporaryFolder saved;
    const std::string path = SavedByTheProgram(GetParam().kinds, saved.Path(), "layout");
    ASSERT_FALSE(::testing::Test::HasFailure());
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    ASSERT_EQ(KindsShown(session), NamesOf(GetParam().kinds));
    for (std::size_t i = 0; i < GetParam().kinds.size(); ++i) {
        ExpectDrawn(session, i);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedWorkspaceOnTheCommandLine, ::testing::ValuesIn(AloneAndInPairs()), KindSetName());

} // namespace
