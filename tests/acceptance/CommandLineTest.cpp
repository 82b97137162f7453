// Workspaces given on the command line, as a file manager or a shell starts the program.
#include "acceptance/ProgramSession.h"
#include "acceptance/PublishedWorkspace.h"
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

// Every kind alone and every pair of different kinds.
std::vector<KindSet> AloneAndInPairs()
{
    std::vector<KindSet> sets;
    for (const ViewKind& kind : kViewKinds) {
        sets.push_back({kind.name, {kind}});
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

// A new start with `path` as its argument opens a window of each of these kinds, and each draws.
void ExpectOpensEveryWindowAndEachDraws(const std::string& path, const std::vector<ViewKind>& kinds)
{
    ASSERT_FALSE(::testing::Test::HasFailure());
    ProgramSession session;
    ASSERT_TRUE(session.Start({path}));
    ASSERT_EQ(KindsShown(session), NamesOf(kinds));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        ExpectDrawn(session, i);
    }
}

// Saved by the program itself.
class SavedWorkspaceOnTheCommandLine : public ::testing::TestWithParam<KindSet> {};

TEST_P(SavedWorkspaceOnTheCommandLine, OpensEveryWindowAndEachDraws)
{
    TemporaryFolder saved;
    const std::vector<ViewKind>& kinds = GetParam().kinds;
    ExpectOpensEveryWindowAndEachDraws(SavedByTheProgram(kinds, saved.Path(), "layout"), kinds);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedWorkspaceOnTheCommandLine, ::testing::ValuesIn(AloneAndInPairs()), KindSetName());

// Written by another program from the published file layout.
class PublishedWorkspaceOnTheCommandLine : public ::testing::TestWithParam<KindSet> {};

TEST_P(PublishedWorkspaceOnTheCommandLine, OpensEveryWindowAndEachDraws)
{
    TemporaryFolder written;
    const std::vector<ViewKind>& kinds = GetParam().kinds;
    ExpectOpensEveryWindowAndEachDraws(WrittenFromThePublishedLayout(kinds, written.Path(), "layout"), kinds);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PublishedWorkspaceOnTheCommandLine, ::testing::ValuesIn(AloneAndInPairs()),
                         KindSetName());

} // namespace
