/*
 * Checks the application object's idle calls, its command line parsing and its recent file list.
 * The idle test records calls while timers post an event and open a nested loop, then examines the
 * record once the outer loop has ended. The other two feed in arguments or paths and compare the
 * resulting fields or list.
 */
#include "mfc/CWinApp.h"
#include "mfc/IdleDispatcher.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records each idle call with the loop nesting it came at, and wants three calls in a row.
class IdleRecordingApp final : public CWinApp {
public:
    IdleRecordingApp() : CWinApp("Idle") {}
    BOOL OnIdle(LONG count) override
    {
        counts.push_back(count);
        levels.push_back(QThread::currentThread()->loopLevel());
        // TRUE asks for another call, so a full round is 0, 1, 2 and then stops until something
        // wakes the loop.
        return count < 2 ? TRUE : FALSE;
    }
    std::vector<long> counts;
    std::vector<int> levels;
};

} // namespace

TEST(ApplicationLoop, IdleCountsFromZeroAgainAfterAPostAndNeverInsideAModalLoop)
{
    IdleRecordingApp app;
    IdleDispatcher idle(app);
    QObject receiver;
    std::size_t beforePost = 0;
    std::size_t afterModal = 0;
    QTimer::singleShot(20, [&] {
        // The count is taken before the post, so the entry at this index is the first call of the
        // round that the event starts.
        beforePost = app.counts.size();
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    });
    QTimer::singleShot(40, [&] {
        const std::size_t atStart = app.counts.size();
        // Runs a second loop inside the timer callback, as a modal dialog would; no idle call may
        // be recorded during it.
        RunEventLoopFor(30);
        afterModal = app.counts.size() - atStart;
    });
    RunEventLoopFor(100);

    EXPECT_EQ(afterModal, 0u);
    ASSERT_GE(beforePost, 3u);
    EXPECT_EQ(std::vector<long>(app.counts.begin(), app.counts.begin() + 3), (std::vector<long>{0, 1, 2}));
    ASSERT_GT(app.counts.size(), beforePost + 2);
    EXPECT_EQ(std::vector<long>(app.counts.begin() + static_cast<long>(beforePost), app.counts.begin() + static_cast<long>(beforePost) + 3),
              (std::vector<long>{0, 1, 2}));
    for (std::size_t i = 0; i < app.counts.size(); ++i) {
        // Rounds are three calls long, so every third entry restarts at 0 and the others are one
        // more than their predecessor.
        EXPECT_EQ(app.counts[i], static_cast<long>(i % 3 == 0 ? 0 : app.counts[i - 1] + 1));
        // Level 1 is the outermost event loop; a call from the nested one would record 2.
        EXPECT_EQ(app.levels[i], 1);
    }
}

TEST(ApplicationLoop, TheCommandLineTellsSwitchesFromFileNames)
{
    struct Case {
        std::vector<std::string> arguments;
        CCommandLineInfo::ShellCommand command;
        const char* file;
        BOOL automated;
    };
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, "", FALSE},
        {{"/home/me/run.kvd"}, CCommandLineInfo::FileOpen, "/home/me/run.kvd", FALSE},
        {{"-Automation"}, CCommandLineInfo::FileNothing, "", TRUE},
        {{"/automation", "/data/a.kvd"}, CCommandLineInfo::FileNothing, "/data/a.kvd", TRUE},
        {{"/Embedding"}, CCommandLineInfo::FileNothing, "", FALSE},
        {{"/p", "a.kvd"}, CCommandLineInfo::FilePrint, "a.kvd", FALSE},
        {{"-dde"}, CCommandLineInfo::FileDDE, "", FALSE},
        {{"/Automationx"}, CCommandLineInfo::FileOpen, "/Automationx", FALSE},
    };
    // Unix paths also start with a slash, so only an exact switch name, in either case, counts as
    // a switch: "/Automationx" is taken as a file to open.
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
    }
}

TEST(ApplicationLoop, TheRecentFileListKeepsSixDistinctPathsMostRecentFirst)
{
    // The settings folder is redirected here, so the user's own recent files are neither read nor
    // changed.
    TemporaryFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    {
        CWinApp app("Recent");
        app.LoadStdProfileSettings(6);
        for (const char* path : {"/d/1.kvd", "/d/2.kvd", "/d/3.kvd", "/d/4.kvd", "/d/5.kvd", "/d/6.kvd", "/d/7.kvd",
                                 "/d/../d/3.kvd"}) {
            app.AddToRecentFileList(path);
        }
        // The seventh path pushes out "/d/1.kvd". The last one normalises to "/d/3.kvd", which is
        // already listed, so it moves to the front and nothing else drops out.
        EXPECT_EQ(app.GetRecentFiles(),
                  (std::vector<CString>{"/d/3.kvd", "/d/7.kvd", "/d/6.kvd", "/d/5.kvd", "/d/4.kvd", "/d/2.kvd"}));
    }
    // A second object with the same name, made after the first is gone, must find the list in the
    // stored settings.
    CWinApp again("Recent");
    again.LoadStdProfileSettings(6);
    EXPECT_EQ(again.GetRecentFiles().size(), 6u);
    EXPECT_EQ(again.GetRecentFiles().front(), "/d/3.kvd");
    ::unsetenv("XDG_CONFIG_HOME");
}
