/*
 * Checks the frame's stored preferences and the handling of the automatic backup file. The
 * preferences pass through the application's profile: tests save or write values, load them into a
 * fresh object and compare. The backup tests place small files in the state folder and the current
 * folder, run the save or delete function, and look at what is left on disk. The fixture moves the
 * profile, the state folder and the current folder into a temporary place, because relative names
 * are resolved against the current folder.
 */
#include "mfc/CWinApp.h"
#include "resources/StringTable.h"
#include "shell/BackupFile.h"
#include "shell/FramePreferences.h"
#include "shell/WorkspaceKind.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path, const char* text = "x")
{
    // Replaces any earlier content. The stream closes at the end of the statement, so the file is
    // complete on return.
    std::ofstream(path) << text;
}

// A profile and a state folder of the test's own, and the current folder in a fresh place.
class Preferences : public ::testing::Test {
protected:
    Preferences()
    {
        InstallStringTable();
        ::setenv("XDG_CONFIG_HOME", (fs::path(folder.Path()) / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (fs::path(folder.Path()) / "state").c_str(), 1);
        fs::create_directories(work);
        fs::current_path(work);
    }
    ~Preferences() override
    {
        // Leaves the temporary folder before the member that owns it is destroyed.
        fs::current_path(previous);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_STATE_HOME");
    }

    TemporaryFolder folder;
    // Set before the constructor body changes the current folder, so it holds the one to go back
    // to.
    const fs::path previous = fs::current_path();
    const fs::path work = fs::path(folder.Path()) / "work";
    CWinApp app{"Tessarine Viewer"};
    ScriptedMessageBox boxes;
    ScriptedFileDialog dialogs;
};

} // namespace

TEST_F(Preferences, WithoutAProfileGlobalCollectAndPromptAreOnAndTheIntervalIsTen)
{
    FramePreferences prefs;
    CString last;
    prefs.Load(app, &last);
    EXPECT_FALSE(prefs.loadPreviousSetup);
    EXPECT_FALSE(prefs.autoFindAtStart);
    EXPECT_TRUE(prefs.globalCollect);
    EXPECT_FALSE(prefs.backgroundLogo);
    EXPECT_FALSE(prefs.saveSetupOnExit);
    EXPECT_TRUE(prefs.promptOnExit);
    EXPECT_EQ(prefs.backupInterval, 10);
    // With nothing stored, the default file name is joined to the current folder.
    EXPECT_EQ(last, work.string() + "/SAMPLE.WXD");
}

TEST_F(Preferences, WhatIsSavedIsLoadedAndTheLastWorkspaceIsMadeAbsolute)
{
    struct Case {
        const char* stored;
        std::string loaded;
    };
    // A relative name gets the current folder in front, an empty one becomes the default file
    // there, and an absolute path stays as it is.
    const Case cases[] = {
        {"data.kvd", work.string() + "/data.kvd"},
        {"", work.string() + "/SAMPLE.WXD"},
        {"/srv/runs/data.kvd", "/srv/runs/data.kvd"},
    };
    for (const Case& c : cases) {
        FramePreferences saved;
        // These three values differ from the defaults, so finding them again proves that they were
        // read from the profile.
        saved.backgroundLogo = TRUE;
        saved.promptOnExit = FALSE;
        saved.backupInterval = 3;
        saved.Save(app, c.stored);
        FramePreferences loaded;
        CString last;
        loaded.Load(app, &last);
        EXPECT_EQ(last, c.loaded);
        EXPECT_TRUE(loaded.backgroundLogo);
        EXPECT_FALSE(loaded.promptOnExit);
        EXPECT_EQ(loaded.backupInterval, 3);
    }
}

TEST_F(Preferences, AnIntervalOutsideWhatTheDialogAcceptsIsBroughtWithinIt)
{
    // The range is 1 to 120. Zero rises to 1, while -5 ends at the upper limit, as a negative
    // number does when taken as unsigned.
    const std::pair<int, int> cases[] = {{0, 1}, {500, 120}, {70000, 120}, {-5, 120}, {42, 42}};
    for (const auto& [stored, loaded] : cases) {
        app.WriteProfileInt("QUORVANEKELVORY", "BACKUPINTERVAL", stored);
        FramePreferences prefs;
        prefs.Load(app);
        EXPECT_EQ(prefs.backupInterval, loaded) << stored;
    }
}

TEST_F(Preferences, TheBackupIsKeptInTheStateFolderAndNamedAsADataFile)
{
    EXPECT_EQ(BackupFilePath(), folder.Path() + "/state/Quorvane/Tessarine Viewer/BrimlowData.bak");
    EXPECT_EQ(WorkspaceKindFromPath(BackupFilePath().c_str()), kDataWorkspaceKind);
    // The .bak ending alone does not make a data file: the same ending at another path is unknown.
    EXPECT_EQ(WorkspaceKindFromPath("/data/other.bak"), kUnknownWorkspaceKind);
}

TEST_F(Preferences, SavingTheBackupMovesItUnderTheChosenNameAsADataFile)
{
    struct Case {
        std::string answer;
        std::string expected;  // empty: the backup stays
        std::vector<std::string> texts;
    };
    Touch(work / "taken.kvd", "previous");
    // The ending is added or replaced: run2.txt becomes run2.kvd. A dot in a folder name is no
    // ending, so run3 keeps its folder. An empty answer is a cancel and shows no box. taken.txt
    // turns into the existing taken.kvd and is refused, as is a missing folder.
    const Case cases[] = {
        {(work / "run1").string(), (work / "run1.kvd").string(), {}},
        {(work / "run2.txt").string(), (work / "run2.kvd").string(), {}},
        {(work / "dotted.dir").string() + "/run3", (work / "dotted.dir/run3.kvd").string(), {}},
        {"", "", {}},
        {(work / "taken.txt").string(), "", {"Could not save file"}},
        {(work / "missing/run4").string(), "", {"Could not save file"}},
    };
    fs::create_directories(work / "dotted.dir");
    ASSERT_TRUE(MakeBackupFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A successful case moves the backup away, so each case starts with a new one.
        Touch(BackupFilePath().c_str(), "backup");
        boxes.shown.clear();
        dialogs.answers = {c.answer};
        EXPECT_EQ(SaveBackupAs(BackupFilePath()), !c.expected.empty());
        EXPECT_EQ(BackupFileExists(), c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_TRUE(fs::exists(c.expected));
        }
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown) {
            texts.push_back(box.text);
        }
        EXPECT_EQ(texts, c.texts);
    }
    std::ifstream taken(work / "taken.kvd");
    // The refused save must not have touched the file that already had the name.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(taken), {}), "previous");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].title, "Save Backup Data Dialog");
    EXPECT_EQ(dialogs.shown[0].initialPath, "BrimlowData.bak");
    EXPECT_EQ(dialogs.shown[0].filters.at(0).first, "Data Files (*.WXD)");
}

TEST_F(Preferences, TheOlderBackupIsDeletedOnlyByItsBareNameInTheBackupFolder)
{
    ASSERT_TRUE(MakeBackupFolder());
    Touch(fs::path(BackupFolder()) / "QRVADATA.BAK");
    Touch(work / "QRVADATA.BAK");
    Touch(work / "keep.txt");
    // The profile is still empty, so the built-in name applies. Only the copy in the backup folder
    // may go, not its namesake in the current folder.
    DeleteOlderBackupFile(app);
    EXPECT_FALSE(fs::exists(fs::path(BackupFolder()) / "QRVADATA.BAK"));
    EXPECT_TRUE(fs::exists(work / "QRVADATA.BAK"));
    // A stored name that carries a path must not lead the deletion out of the backup folder.
    app.WriteProfileString("QUORVANEKELVORY", "BACKUPFILE", (work / "keep.txt").c_str());
    DeleteOlderBackupFile(app);
    EXPECT_TRUE(fs::exists(work / "keep.txt"));
}
