// The built program as a person runs it: started as a process of its own on this test's X server,
// left by File > Exit, by closing its main window, through its questions and by SIGTERM or SIGINT.
// It ends with status 0, leaves no core and has written its profile.
#include "acceptance/ProgramProcess.h"
#include "acceptance/PublishedWorkspace.h"
#include "acceptance/XWindowDriver.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ceilings only: every wait ends as soon as its condition holds.
constexpr int kCeilingMs = 90000;
// One attempt looks at its condition every 20 ms for up to 3000 ms, about 150 times, before the
// act is done again. Some 30 attempts fit under the ceiling of 90000 ms.
constexpr auto kAnswerTime = std::chrono::milliseconds(3000);
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr char kProgramTitle[] = "Tessarine Viewer";
constexpr char kQuestionTitle[] = "Program Terminating";
// Starts with a slash because it is appended to the configuration folder's path.
constexpr char kProfile[] = "/Quorvane/Tessarine Viewer.ini";

using Clock = std::chrono::steady_clock;

// The program under test and the person at its screen.
class Person {
public:
    Person(const std::vector<std::string>& arguments, const std::string& folder)
        : program_(TAV_PROGRAM, arguments, folder)
    {
    }

    // Does `act` until `done` holds, giving each attempt time to take effect.
    bool Repeat(const std::function<void()>& act, const std::function<bool()>& done)
    {
        const auto ceiling = Clock::now() + std::chrono::milliseconds(kCeilingMs);
        while (Clock::now() < ceiling && program_.Running()) {
            // The act comes before the first look at `done`, so it is carried out even if the
            // condition already holds, and again after each attempt that fails. It must therefore
            // bear repeating.
            act();
            const auto attempt = Clock::now() + kAnswerTime;
            while (Clock::now() < attempt) {
                if (done()) {
                    return true;
                }
                std::this_thread::sleep_for(kPollInterval);
            }
        }
        // Reached when the time is up or the program has ended. The last look decides, so a
        // condition met by the program's end still counts.
        return done();
    }

    // The first shown window that `match` accepts, once there; 0 when none came.
    xcb_window_t WaitFor(const std::function<bool(const XWindowDriver::TopLevel&)>& match)
    {
        xcb_window_t found = 0;
        // With an empty act, Repeat is a plain wait. `found` is set only on a match, and 0 can
        // stand for none because X gives no window that id.
        Repeat([] {}, [&] {
            for (const XWindowDriver::TopLevel& window : x_.Shown()) {
                if (match(window)) {
                    found = window.id;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    xcb_window_t MainWindow()
    {
        // The title need only begin with the program's name, so more text may follow it. The box
        // about the profile bears the same name and is kept out by its dialog flag.
        return WaitFor([](const XWindowDriver::TopLevel& window) {
            return !window.dialog && window.title.rfind(kProgramTitle, 0) == 0;
        });
    }

    bool QuestionShown()
    {
        for (const XWindowDriver::TopLevel& window : x_.Shown()) {
            if (IsNewQuestion(window)) {
                return true;
            }
        }
        return false;
    }

    // Answers the next dialog of this title with a key.
    bool Answer(const std::string& title, xcb_keysym_t key)
    {
        const xcb_window_t dialog = WaitFor([&](const XWindowDriver::TopLevel& window) {
            return window.dialog && window.title == title && !WasAnswered(window.id);
        });
        // Remembered by id, so that a later question with the same title is not taken for this
        // one. A 0 from a wait that found nothing does no harm, as no window has that id.
        answered_.push_back(dialog);
        // Success is the dialog's disappearance, not the sending of the key; the key is typed
        // again after each 3000 ms that leave the dialog on the screen.
        return dialog != 0 && Repeat([&] { x_.Type(dialog, key); }, [&] { return !x_.IsShown(dialog); });
    }

    XWindowDriver& X() { return x_; }
    ProgramProcess& Program() { return program_; }

private:
    bool WasAnswered(xcb_window_t window) const
    {
        return std::find(answered_.begin(), answered_.end(), window) != answered_.end();
    }
    // After ExitByMenu and No, the next CloseMainWindow must bring up a question of its own: the
    // one already answered does not count, even if it still shows.
    bool IsNewQuestion(const XWindowDriver::TopLevel& window) const
    {
        return window.dialog && window.title == kQuestionTitle && !WasAnswered(window.id);
    }

    ProgramProcess program_;
    XWindowDriver x_;
    std::vector<xcb_window_t> answered_;
};

using Step = std::function<bool(Person&)>;

// Alt+F opens the File menu and x picks Exit. The step is done once an unanswered question shows,
// which leaves the answer to the Yes or No that follows.
bool ExitByMenu(Person& person)
{
    const xcb_window_t main = person.MainWindow();
    return main != 0 && person.Repeat(
                            [&] {
                                person.X().Type(main, 'f', XWindowDriver::kAlt);
                                person.X().Type(main, 'x');
                            },
                            [&] { return person.QuestionShown(); });
}

bool CloseMainWindow(Person& person)
{
    const xcb_window_t main = person.MainWindow();
    return main != 0 && person.Repeat([&] { person.X().Close(main); }, [&] { return person.QuestionShown(); });
}

bool Yes(Person& person)
{
    return person.Answer(kQuestionTitle, 'y');
}

bool No(Person& person)
{
    return person.Answer(kQuestionTitle, 'n');
}

bool CancelOpen(Person& person)
{
    return person.Answer("Open", XWindowDriver::kEscape);
}

// Done as soon as the clipboard has an owner. The row that uses this step then answers two
// questions on its way out.
bool CopyPicture(Person& person)
{
    const xcb_window_t main = person.MainWindow();
    return main != 0 && person.Repeat([&] { person.X().Type(main, 'c', XWindowDriver::kControl); },
                                      [&] { return person.X().ClipboardOwned(); });
}

// A signal as a logout, `kill` or Ctrl+C in a terminal sends it, once the main window shows.
Step SendSignal(int signal)
{
    // Waiting for the main window keeps the signal from arriving during start-up. The step does
    // not wait for its effect; the test's WaitForEnd does.
    return [signal](Person& person) {
        if (person.MainWindow() == 0) {
            return false;
        }
        person.Program().Signal(signal);
        return true;
    };
}

// The box that says the profile could not be read.
bool AcknowledgeProfileBox(Person& person)
{
    return person.Answer(kProgramTitle, XWindowDriver::kReturn);
}

// NamesTheFile looks for the file name of the first argument in the profile, Written for a regular
// file that is not empty, LeftAFifo for a FIFO still in place, and KeptAsItWas for the very same
// garbage bytes.
enum class ProfileAfter { NamesTheFile, Written, LeftAFifo, KeptAsItWas };

// What stands in the garbage profile: bytes no profile holds, far more than a profile needs.
std::string GarbageProfileBytes()
{
    // 204800 bytes from a fixed start value: each call gives the same bytes, so the test can make
    // them again for comparison instead of keeping a copy.
    std::string bytes(200 * 1024, '\0');
    std::uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        // These xorshift steps never take a state other than zero to zero, so the sequence cannot
        // get stuck there. Each byte is the low eight bits of the state.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    return bytes;
}

struct LeavingRow {
    const char* name;
    // Prepares the folder; the program's arguments.
    std::function<std::vector<std::string>(const std::string& folder)> prepare;
    // Run in order; the first step that returns false ends the test.
    std::vector<Step> steps;
    ProfileAfter profile;
};

// Lets GoogleTest print a row by its name in messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LeavingRow& row)
{
    return out << row.name;
}

std::vector<std::string> Sample(const std::string& /*folder*/)
{
    return {TAV_SAMPLE};
}

std::vector<std::string> EveryKind(const std::string& folder)
{
    // The workspace is written into the test's own folder, and its path becomes the argument whose
    // file name the profile must later contain.
    return {WrittenFromThePublishedLayout({kViewKinds.begin(), kViewKinds.end()}, folder, "every")};
}

std::vector<std::string> NoFile(const std::string& /*folder*/)
{
    return {};
}

std::vector<std::string> SampleWithAFifoProfile(const std::string& folder)
{
    const std::string profile = folder + "/config" + kProfile;
    // The FIFO needs its folder to exist first. A plain open of a FIFO for reading blocks until a
    // writer comes, so a program that treated it as an ordinary profile would hang at start-up.
    fs::create_directories(fs::path(profile).parent_path());
    ::mkfifo(profile.c_str(), 0600);
    return Sample(folder);
}

// A file that cannot be opened gives an empty string. Not for a FIFO, where the open would block;
// the LeftAFifo case looks only at the file's type.
std::string TextOf(const std::string& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::vector<std::string> SampleWithAGarbageProfile(const std::string& folder)
{
    const std::string profile = folder + "/config" + kProfile;
    fs::create_directories(fs::path(profile).parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the program starts.
    std::ofstream(profile, std::ios::binary) << GarbageProfileBytes();
    return Sample(folder);
}

class LeavingTheProgram : public ::testing::TestWithParam<LeavingRow> {};

TEST_P(LeavingTheProgram, EndsWithStatusZeroNoCoreAndItsProfileWritten)
{
    // Declared before `person` and so destroyed after it: the folder outlasts the object that runs
    // the program in it.
    TemporaryFolder folder;
    const std::vector<std::string> arguments = GetParam().prepare(folder.Path());
    Person person(arguments, folder.Path());
    ASSERT_TRUE(person.X().Connected());
    ASSERT_TRUE(person.Program().Started());
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        ASSERT_TRUE(GetParam().steps[i](person)) << "step " << i << "\n" << person.Program().Log();
    }
    const std::optional<int> status = person.Program().WaitForEnd(kCeilingMs);
    ASSERT_TRUE(status.has_value()) << "still running\n" << person.Program().Log();
    // A wait status is not the exit code: exit(1) gives 256 on Linux, and death by SIGTERM gives
    // 15 with WIFEXITED false. The signal rows thus pass only if the program handles the signal
    // and exits normally.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "wait status " << *status << "\n" << person.Program().Log();
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        // rfind from position 0 matches only at the start of the name: "core" and "core.123" fail,
        // while the "config" folder passes.
        EXPECT_EQ(entry.path().filename().string().rfind("core", 0), std::string::npos) << entry.path();
    }
    const std::string profile = person.Program().ConfigFolder() + kProfile;
    switch (GetParam().profile) {
    case ProfileAfter::NamesTheFile:
        // front() needs at least one argument, so a row started without a file must use another
        // case, as the NoFile row does with Written.
        EXPECT_NE(TextOf(profile).find(fs::path(arguments.front()).filename().string()), std::string::npos)
            << TextOf(profile);
        break;
    case ProfileAfter::Written:
        EXPECT_TRUE(fs::is_regular_file(profile));
        EXPECT_FALSE(TextOf(profile).empty());
        break;
    case ProfileAfter::LeftAFifo:
        EXPECT_TRUE(fs::is_fifo(profile));
        break;
    case ProfileAfter::KeptAsItWas:
        // Compared inside EXPECT_TRUE so that a failure prints the size and not 200 KiB of raw
        // bytes twice.
        EXPECT_TRUE(TextOf(profile) == GarbageProfileBytes()) << fs::file_size(profile) << " bytes";
        break;
    }
}

// The row names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheProgram,
    ::testing::Values(LeavingRow{"SampleByFileExit", Sample, {ExitByMenu, Yes}, ProfileAfter::NamesTheFile},
                      LeavingRow{"SampleByClosingTheMainWindow", Sample, {CloseMainWindow, Yes},
                                 ProfileAfter::NamesTheFile},
                      LeavingRow{"SampleStayedOnceThenClosed", Sample, {ExitByMenu, No, CloseMainWindow, Yes},
                                 ProfileAfter::NamesTheFile},
                      LeavingRow{"SampleAfterCopyThroughBothQuestions", Sample, {CopyPicture, ExitByMenu, Yes, Yes},
                                 ProfileAfter::NamesTheFile},
                      LeavingRow{"EveryKindOfWindowByFileExit", EveryKind, {ExitByMenu, Yes}, ProfileAfter::NamesTheFile},
                      LeavingRow{"NoFileWithTheStartUpOpenCancelled", NoFile, {CancelOpen, ExitByMenu, Yes},
                                 ProfileAfter::Written},
                      LeavingRow{"AFifoForAProfileIsToldAndLeftAlone", SampleWithAFifoProfile,
                                 {AcknowledgeProfileBox, ExitByMenu, Yes}, ProfileAfter::LeftAFifo},
                      LeavingRow{"AGarbageProfileIsToldAndLeftAlone", SampleWithAGarbageProfile,
                                 {AcknowledgeProfileBox, ExitByMenu, Yes}, ProfileAfter::KeptAsItWas},
                      LeavingRow{"SampleByTermination", Sample, {SendSignal(SIGTERM)}, ProfileAfter::NamesTheFile},
                      LeavingRow{"SampleByInterruption", Sample, {SendSignal(SIGINT)}, ProfileAfter::NamesTheFile},
                      LeavingRow{"TerminationWhileTheQuestionShows", Sample, {ExitByMenu, SendSignal(SIGTERM)},
                                 ProfileAfter::NamesTheFile}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
