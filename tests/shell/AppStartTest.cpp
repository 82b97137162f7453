// Before the scene graph's headers, which otherwise define TRUE and FALSE as macros.
#include "win32/WinTypes.h"

#include "chart3d/PoBase.h"
#include "document/BrimlowDoc.h"
#include "ivf/SceneToolkit.h"
#include "mfc/CDocTemplate.h"
#include "resources/CommandIds.h"
#include "resources/FrameResources.h"
#include "shell/AppFixture.h"
#include "shell/BackupFile.h"
#include "shell/BrimlowApp.h"
#include "shell/MainFrame.h"
#include "support/RecordingShellOpen.h"
#include "views/notes/NoteView.h"
#include "views/power/PowerView.h"

#include <Inventor/sensors/SoIdleSensor.h>

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The program's application object started as from a command line.
class AppStart : public AppFixture {};

TEST_F(AppStart, WithoutAnArgumentFileOpenComesAfterTheWindowShows)
{
    ASSERT_TRUE(StartWith({}));
    EXPECT_TRUE(Frame()->Widget()->isVisible());
    EXPECT_TRUE(fileDialogs.shown.empty()) << "the dialog waits for the loop";
    // The start only queues the Open dialog. Running the pending events brings it up, and with no
    // scripted answer it counts as cancelled.
    QCoreApplication::processEvents();
    ASSERT_EQ(fileDialogs.shown.size(), 1u);
    EXPECT_EQ(Frame()->GetActiveDocument(), nullptr) << "a cancelled Open leaves no document";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppStart, HelpTopicsSaysWhereTheManualIsWhenNothingCanShowIt)
{
    RecordingShellOpen shell;
    app.WinHelp(0, HELP_FINDER);
    ASSERT_EQ(shell.opened.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with the prefix.
    EXPECT_EQ(shell.opened[0].rfind("file://", 0), 0u) << shell.opened[0];
    EXPECT_TRUE(boxes.shown.empty());

    // Now the shell refuses to open the manual, and the program falls back to a message box that
    // names the path.
    shell.answer = FALSE;
    app.WinHelp(0, HELP_FINDER);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string& text = boxes.shown[0].text;
    EXPECT_EQ(text.rfind("The manual could not be opened", 0), 0u) << text;
    // The path is cut from the message at its first slash. It must name an existing file and hold
    // no \"..\" steps, so a user can follow it as it stands.
    const std::string manual = text.substr(text.find('/'));
    EXPECT_TRUE(fs::exists(manual)) << manual;
    EXPECT_EQ(manual.find(".."), std::string::npos) << manual;
}

TEST_F(AppStart, StartUpStartsTheSceneToolkitAndKitAndHandsTheTopographicTemplateToTheGlue)
{
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(IsSceneToolkitStarted());
    EXPECT_NE(PoBase::getClassTypeId(), SoType::badType());
    ASSERT_NE(app.m_pDocTemplate, nullptr);
    EXPECT_EQ(app.m_pDocTemplate->GetResourceId(), IDR_TOPOGRAPHIC);
    // InitInstance has already started the toolkit, so this call is the second start and must do
    // no harm.
    app.IvfInitInstance();
    EXPECT_TRUE(IsSceneToolkitStarted()) << "a second start leaves the toolkit running";
}

// The glue's idle hook runs the scene database's due idle work: a sensor that schedules itself
// again counts the hook's calls.
TEST_F(AppStart, TheSceneGlueRunsAtEachIdlePassAndTwiceWhileTheMainWindowShows)
{
    app.IvfInitInstance();
    // The sensor keeps a pointer to this counter. Declared before the sensor, it is destroyed
    // after it.
    int calls = 0;
    SoIdleSensor counter(
        [](void* data, SoSensor* sensor) {
            ++*static_cast<int*>(data);
            sensor->schedule();
        },
        &calls);
    counter.schedule();
    app.OnIdle(0);
    EXPECT_EQ(calls, 1) << "no main window";

    ASSERT_TRUE(StartWith({TAV_SAMPLE}));
    ASSERT_TRUE(Frame()->Widget()->isVisible());
    // Cleared so that idle work done during the start does not count. The single OnIdle below must
    // then give exactly two calls.
    calls = 0;
    app.OnIdle(0);
    EXPECT_EQ(calls, 2);
}

TEST_F(AppStart, TheSceneGluesStatusTextGoesToTheMessagePane)
{
    ASSERT_TRUE(StartWith({TAV_SAMPLE}));
    Frame()->IvfSetStatusText("Seeking");
    EXPECT_EQ(Frame()->m_statusBar.GetPaneText(0), "Seeking");
}

TEST_F(AppStart, AWorkspacePathIsOpenedWithoutADialog)
{
    ASSERT_TRUE(StartWith({TAV_SAMPLE}));
    // Gives a queued Open dialog its chance to appear, so the empty list below means that none was
    // queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fileDialogs.shown.empty());
    auto* doc = dynamic_cast<CBrimlow32Doc*>(Frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The scan count is the sample's, which shows that the file was read into the document.
    EXPECT_EQ(doc->m_settings.azimuthScans, 50);
    EXPECT_NE(Frame()->FindView(VIEW_RECTANGULAR), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppStart, AnUnreadableFileGivesTheReadersMessageAndANewEmptyDocument)
{
    const std::string path = PathOf("not-ours.kvd");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program opens the file.
    std::ofstream(path) << "plain text, no workspace";
    // The start succeeds even though the file cannot be read. The failure shows as one message
    // box.
    ASSERT_TRUE(StartWith({path}));
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Not a Quorvane File");
    auto* doc = dynamic_cast<CBrimlow32Doc*>(Frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // A freshly constructed document supplies the expected value, so the test follows the defaults
    // if they change.
    EXPECT_EQ(doc->m_settings.azimuthScans, CBrimlow32Doc().m_settings.azimuthScans);
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_NE(Frame()->FindView(VIEW_RECTANGULAR), nullptr);
    EXPECT_TRUE(fileDialogs.shown.empty());
}

TEST_F(AppStart, ABackupLeftByAnEarlierRunIsOfferedAndDeletedOnNo)
{
    // copy_file does not create folders, so the backup folder has to be there first.
    ASSERT_TRUE(MakeBackupFolder());
    fs::copy_file(TAV_SAMPLE, BackupFilePath());
    // The question comes up during the start, so its answer must be in place before StartWith.
    boxes.answers = {IDNO};
    ASSERT_TRUE(StartWith({TAV_SAMPLE}));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, "Automatic backup file exists\nSave data");
    EXPECT_EQ(boxes.shown[0].caption, "Backup File");
    EXPECT_FALSE(BackupFileExists());
}

TEST_F(AppStart, WithoutABackupNoQuestionIsAsked)
{
    ASSERT_TRUE(StartWith({TAV_SAMPLE}));
    // Each test has a state folder of its own, so no backup from another test can be found here.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppStart, PowerAndNotesViewsRoundTripThroughAWorkspace)
{
    ASSERT_TRUE(StartWith({TAV_SAMPLE}));
    CMainFrame* frame = Frame();
    auto* power = dynamic_cast<CPowerView*>(frame->OpenView(VIEW_POWER));
    ASSERT_NE(power, nullptr);
    power->m_settings.coneMask = 3;
    power->m_settings.dataColor = 0x0000FF;
    auto* notes = dynamic_cast<CNoteView*>(frame->OpenView(VIEW_NOTES));
    ASSERT_NE(notes, nullptr);
    // The text is given as Windows-1252 bytes: \xB5 is the micro sign. The byte and the CR LF pair
    // must both come back unchanged from the file.
    notes->GetEditControl().SetTextBytes("Core 9 \xB5m\r\nCleaved twice");
    const std::string path = PathOf("round-trip.kvd");
    ASSERT_TRUE(frame->SaveWorkspace(path.c_str()));
    // Closing the documents takes the open views away while the frame stays. The views found after
    // the reload therefore come from the workspace file and are not left over.
    app.CloseAllDocuments(TRUE);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->GetActiveDocument(), nullptr);

    ASSERT_NE(frame->OpenWorkspace(path.c_str()), nullptr);
    // FindView does not open anything here: the power and notes views must have been reopened by
    // OpenWorkspace itself.
    auto* powerRead = dynamic_cast<CPowerView*>(frame->FindView(VIEW_POWER));
    ASSERT_NE(powerRead, nullptr);
    EXPECT_EQ(powerRead->m_settings.coneMask, 3u);
    EXPECT_EQ(powerRead->m_settings.dataColor, 0x0000FFu);
    auto* notesRead = dynamic_cast<CNoteView*>(frame->FindView(VIEW_NOTES));
    ASSERT_NE(notesRead, nullptr);
    EXPECT_EQ(notesRead->GetEditControl().GetTextBytes(), "Core 9 \xB5m\r\nCleaved twice");
    EXPECT_NE(frame->FindView(VIEW_RECTANGULAR), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
