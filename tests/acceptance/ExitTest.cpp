// Copy, Close All and Exit with its questions.
#include "acceptance/ProgramSession.h"
#include "acceptance/SessionSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Drives the program on the sample through keys and menu commands, then checks what is left: a
// picture on the clipboard, no windows, or a program ended or kept. The exit cases are table rows
// whose answers are queued before Exit is chosen, because the boxes come up while that command
// runs. The session's record of boxes is then compared with the known questions in order.
TEST(Copy, PutsThePictureOfTheActiveWindowOnTheClipboard)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("Ctrl+C");
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_GT(Pixels::DistinctColours(copied), 2);
}

TEST(CloseAll, LeavesNoWindowAndNoFileInTheCaption)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    session.PressKey("F3");
    session.PressKey("F12");
    ASSERT_TRUE(session.ChooseMenu({"Window", "Close All"}));
    EXPECT_TRUE(session.Windows().empty());
    EXPECT_EQ(session.MainCaption(), "Tessarine Viewer");
}

// The length of `answers` is also the number of questions expected, so a row states both what is
// pressed and how often the program asks.
struct ExitRow {
    const char* name;
    bool copyFirst;
    std::vector<const char*> answers;
    bool ends;
};

std::ostream& operator<<(std::ostream& out, const ExitRow& row)
{
    return out << row.name;
}

class ExitQuestions : public ::testing::TestWithParam<ExitRow> {};

TEST_P(ExitQuestions, EndOrKeepTheProgramAsAnswered)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    if (GetParam().copyFirst) {
        session.PressKey("Ctrl+C");
    }
    for (const char* answer : GetParam().answers) {
        session.Expect(ProgramSession::Answer::Button(answer));
    }
    ASSERT_TRUE(session.ChooseMenu({"File", "Exit"}));
    // The row that answers No has one entry, so a clipboard question after it would fail here.
    ASSERT_EQ(session.Modals().size(), GetParam().answers.size());
    const std::vector<const char*> questions = {"Leaving already?", "Do you want to clear the clipboard?"};
    for (std::size_t i = 0; i < session.Modals().size(); ++i) {
        EXPECT_EQ(session.Modals()[i].text, questions.at(i)) << "question " << i + 1;
    }
    EXPECT_EQ(session.Ended(), GetParam().ends);
    // A program that stays must still show the sample's window.
    if (!GetParam().ends) {
        EXPECT_EQ(KindsShown(session), std::vector<std::string>{"Rectangular"});
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestions,
                         ::testing::Values(ExitRow{"YesEnds", false, {"Yes"}, true},
                                           ExitRow{"NoKeepsEverything", false, {"No"}, false},
                                           ExitRow{"AfterCopyTheClipboardQuestionFollows", true, {"Yes", "Yes"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
