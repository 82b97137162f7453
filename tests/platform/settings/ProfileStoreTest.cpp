/*
 * Exercises a settings store that keeps section, key and value entries in one text file, both
 * directly and through CWinApp's profile calls. Values written by one store are mostly read back
 * by a second store on the same path, so the checks see the file and not the first store's memory.
 * Outside a change set a write goes out at once; inside one it waits for the outermost end. Scoped
 * helpers make writing fail or kill the process, after which the old content must still be there.
 * A file that cannot be read or saved is reported once, and the session goes on in memory.
 */
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/StringTable.h"
#include "settings/ProfileStore.h"
#include "support/FailingFileCalls.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(ProfileStore, KeepsValuesExactlyAndFindsNamesWithoutRegardToCase)
{
    TemporaryFolder folder;
    // The Company folder is not created here, so the first Set has to create it.
    const std::string path = folder.Path() + "/Company/App.ini";
    // Values that collide with the file's own syntax: outer spaces, an equals sign and semicolon,
    // brackets, a line break, and bytes that are not valid UTF-8. The one with \x41 holds a
    // literal backslash and would come back with an A if backslashes were not escaped on writing.
    const std::string values[] = {"10,20,310,220,1", "  padded  ", "a=b;c", "[not a section]", "line\r\nbreak",
                                  "back\\x41slash", "\xB0\xB5", ""};
    {
        ProfileStore store(path);
        for (std::size_t i = 0; i < std::size(values); ++i) {
            ASSERT_TRUE(store.Set("WNDRECT", "Key" + std::to_string(i), values[i]));
        }
        // Differs from the first entry only in case, so it must replace Key0 and not add a second
        // entry. The exact comparison below therefore starts at index 1.
        ASSERT_TRUE(store.Set("wndrect", "KEY0", "replaced"));
    }
    ProfileStore reread(path);
    std::string value;
    ASSERT_TRUE(reread.Get("WndRect", "key0", value));
    EXPECT_EQ(value, "replaced");
    for (std::size_t i = 1; i < std::size(values); ++i) {
        ASSERT_TRUE(reread.Get("WNDRECT", "Key" + std::to_string(i), value));
        EXPECT_EQ(value, values[i]);
    }
    EXPECT_FALSE(reread.Get("WNDRECT", "missing", value));
    // Only the profile itself is left: every write went through a renamed temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() + "/Company"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ProfileStore, AWriteThatCannotReplaceTheFileFailsAndKeepsTheOldOne)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    ProfileStore store(path);
    ASSERT_TRUE(store.Set("S", "k", "old"));
    bool written = true;
    {
        // While this object lives, a file holding the 100-character value cannot be written. Its
        // scope ends before the checks, so they run under normal conditions.
        FileSizeLimit full;
        written = store.Set("S", "k", std::string(100, 'n'));
    }
    EXPECT_FALSE(written);
    std::string value;
    // A new store reads the file afresh; asking the first one could return a value that it holds
    // only in memory.
    ProfileStore(path).Get("S", "k", value);
    EXPECT_EQ(value, "old");
}

TEST(ProfileStore, ChangesOfASetReachTheFileTogetherWhenTheOutermostSetEnds)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    // Opens a separate store for each question, so it sees only what has reached the file. The
    // "(none)" survives when the entry is not found.
    const auto onFile = [&](const char* entry) {
        std::string value = "(none)";
        ProfileStore(path).Get("S", entry, value);
        return value;
    };
    ProfileStore store(path);
    ASSERT_TRUE(store.Set("S", "a", "1"));
    // The file holds a=1 from here until the outer end. In memory a becomes 2, b becomes 3 and a
    // is removed, so the one write at the outer end leaves b=3 and no a.
    store.BeginChangeSet();
    EXPECT_TRUE(store.Set("S", "a", "2"));
    store.BeginChangeSet();
    EXPECT_TRUE(store.Set("S", "b", "3"));
    EXPECT_TRUE(store.Remove("S", "a"));
    // Ends only the inner set. Its true means that the changes were accepted, not that they were
    // written.
    EXPECT_TRUE(store.EndChangeSet());
    EXPECT_EQ(onFile("a"), "1") << "an inner set writes nothing";
    EXPECT_EQ(onFile("b"), "(none)");
    std::string value;
    EXPECT_TRUE(store.Get("S", "b", value)) << "the store answers with its changes at once";
    EXPECT_TRUE(store.EndChangeSet());
    EXPECT_EQ(onFile("a"), "(none)");
    EXPECT_EQ(onFile("b"), "3");
    EXPECT_TRUE(store.EndChangeSet()) << "an end without a beginning changes nothing";
}

TEST(ProfileStore, AFailedWriteAtTheEndOfASetKeepsTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    ProfileStore store(path);
    ASSERT_TRUE(store.Set("S", "k", "old"));
    store.BeginChangeSet();
    store.Set("S", "k", std::string(100, 'n'));
    bool written = true;
    {
        FileSizeLimit full;
        // The Set above only changed memory, so the failure shows up here, at the end of the set.
        // Callers that group changes have to check this result.
        written = store.EndChangeSet();
    }
    EXPECT_FALSE(written);
    std::string value;
    ProfileStore(path).Get("S", "k", value);
    EXPECT_EQ(value, "old");
}

// A window whose close writes several profile entries, as a view's close does.
class ClosingWindow : public CWnd {
public:
    explicit ClosingWindow(std::string profilePath) : path_(std::move(profilePath)) { CreateWindowHandle(); }
    std::vector<std::string> seenOnFile;

protected:
    void OnClose() override
    {
        for (const char* entry : {"EDITNOTE", "POLARDATA", "DIDORORFILE"}) {
            AfxGetApp()->WriteProfileString("WNDRECT", entry, "10,20,310,220,1");
            std::string value = "(none)";
            // Reads through a store of its own, since the application's store would answer with
            // the pending change.
            ProfileStore(path_).Get("WNDRECT", entry, value);
            seenOnFile.push_back(value);
        }
    }

private:
    std::string path_;
};

TEST(WinAppProfile, AMessageAndWhatItSendsWriteTheProfileOnce)
{
    TemporaryFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    CWinApp app("Tessarine Viewer");
    app.SetRegistryKey("Quorvane");
    // The path is built from the configuration folder, the registry key and the application name.
    // The environment variable is set before the application exists, which keeps the test out of
    // the user's real settings.
    const std::string path = folder.Path() + "/Quorvane/Tessarine Viewer.ini";
    ClosingWindow window(path);
    // SendMessage returns after OnClose has run, so all three writes have been made by then.
    // Handling the message acts as a change set around them, and they reach the file when it ends.
    window.SendMessage(WM_CLOSE);
    EXPECT_EQ(window.seenOnFile, std::vector<std::string>(3, "(none)")) << "nothing written before the close ends";
    for (const char* entry : {"EDITNOTE", "POLARDATA", "DIDORORFILE"}) {
        std::string value;
        EXPECT_TRUE(ProfileStore(path).Get("WNDRECT", entry, value)) << entry;
    }
    // The OnClose override does not destroy the window, so this has to be done explicitly.
    window.DestroyWindow();
    ::unsetenv("XDG_CONFIG_HOME");
}

// One kind of unreadable profile: a name for the test output and a function that puts the obstacle
// at a path where nothing stands yet.
struct UnreadableProfile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const UnreadableProfile& row)
{
    return out << row.name;
}

// What stands at the path afterwards: its kind and size.
std::string Describe(const std::string& path)
{
    // Does not follow links, so a link to a device is described as the link itself and a replaced
    // link would be noticed.
    const fs::file_status status = fs::symlink_status(path);
    // Only a regular file has a meaningful size here; asking for the size of a pipe would throw.
    const auto size = fs::is_regular_file(status) ? std::to_string(fs::file_size(path)) : "-";
    return std::to_string(static_cast<int>(status.type())) + ":" + size;
}

class ProfileStoreUnreadable : public ::testing::TestWithParam<UnreadableProfile> {};

TEST_P(ProfileStoreUnreadable, StartsOnDefaultsSaysSoOnceAndLeavesTheFileAlone)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    GetParam().make(path);
    // Taken before the store exists, so a change made while opening, reading or saving would show
    // in the final comparison.
    const std::string before = Describe(path);
    std::vector<std::string> reports;
    ProfileStore store(path, [&](const std::string& message) { reports.push_back(message); });

    std::string value;
    EXPECT_FALSE(store.Get("S", "k", value));
    // The answer tells whether the value was saved, not whether it was taken: the same key is
    // found in memory further down.
    EXPECT_FALSE(store.Set("S", "k", "new"));
    store.BeginChangeSet();
    EXPECT_FALSE(store.Set("S", "j", "new"));
    EXPECT_FALSE(store.EndChangeSet());
    EXPECT_TRUE(store.Get("S", "k", value)) << "the session keeps its settings";
    // One failed read and three failed saves still give a single report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(path), std::string::npos);
    EXPECT_EQ(Describe(path), before);
}

// A pipe without a writer would block a plain open for reading, and /dev/zero never comes to an
// end, so the store must judge the kind of file before reading it. The last two rows are small
// text files with one bad line each: an entry before the first section, and a line without an
// equals sign.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ProfileStoreUnreadable,
    ::testing::Values(UnreadableProfile{"Fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
                      UnreadableProfile{"LinkToDevZero",
                                        [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
                      UnreadableProfile{"LargerThanAnyProfile",
                                        [](const std::string& path) {
                                            // The temporary stream closes at the end of this
                                            // statement, so the text is in the file before the
                                            // resize.
                                            std::ofstream(path) << "[S]\nk=old\n";
                                            // Growing the file fills it with zero bytes. It begins
                                            // with a valid entry but ends one byte over the limit.
                                            fs::resize_file(path, ProfileStore::kMaxFileBytes + 1);
                                        }},
                      UnreadableProfile{"Directory", [](const std::string& path) { fs::create_directory(path); }},
                      UnreadableProfile{"GarbageBytes",
                                        [](const std::string& path) {
                                            std::string bytes(200 * 1024, '\0');
                                            // A fixed seed gives the same bytes on every run, so a
                                            // failure can be repeated.
                                            std::uint32_t state = 2463534242u;
                                            for (char& byte : bytes) {
                                                state = state * 1664525u + 1013904223u;
                                                // Takes the top eight bits, because the low bits of
                                                // such a generator repeat after short periods.
                                                byte = static_cast<char>(state >> 24);
                                            }
                                            std::ofstream(path, std::ios::binary) << bytes;
                                        }},
                      UnreadableProfile{"TextBeforeAnySection",
                                        [](const std::string& path) { std::ofstream(path) << "k=v\n[S]\nj=w\n"; }},
                      UnreadableProfile{"ALineThatIsNoEntry",
                                        [](const std::string& path) { std::ofstream(path) << "[S]\nk=v\nnonsense\n"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileStore, ReadsAHandEditedProfileWithWindowsLineEndsAndComments)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    // The carriage return belongs to the line end and not to the value; the comment and the blank
    // line are passed over.
    std::ofstream(path) << "; kept by hand\r\n[Settings]\r\nKey=value\r\n\r\n";
    ProfileStore store(path);
    std::string value;
    ASSERT_TRUE(store.Get("Settings", "Key", value));
    EXPECT_EQ(value, "value");
}

TEST(ProfileStore, ReadsAProfileOfTheLargestSizeAllowed)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    std::string text = "[S]\nk=kept\nfill=";
    // One byte short of the limit, so the newline added on writing makes the file exactly
    // kMaxFileBytes long. The limit itself is still accepted, and one byte more is refused.
    text.resize(ProfileStore::kMaxFileBytes - 1, 'x');
    std::ofstream(path) << text << "\n";
    std::string value;
    EXPECT_TRUE(ProfileStore(path).Get("S", "k", value));
    EXPECT_EQ(value, "kept");
}

TEST(ProfileStore, AProfileThatCannotBeSavedIsReportedOnceAndSetsAnswerFalse)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    std::vector<std::string> reports;
    ProfileStore store(path, [&](const std::string& message) { reports.push_back(message); });
    // Stays in force to the end of the test, so no save can succeed and clear the failure.
    FileSizeLimit full;
    EXPECT_FALSE(store.Set("S", "k", std::string(100, 'a')));
    EXPECT_FALSE(store.Set("S", "k", std::string(100, 'b')));
    // In a set on a working store, Set answers true before anything is written. After a failed
    // save it answers false at once.
    store.BeginChangeSet();
    EXPECT_FALSE(store.Set("S", "k", std::string(100, 'c'))) << "a set does not promise what cannot be written";
    EXPECT_FALSE(store.EndChangeSet());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(path), std::string::npos);
}

TEST(WinAppProfile, AnUnreadableProfileIsShownOnceInAMessageBox)
{
    TemporaryFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    // A directory at the profile's path makes it unreadable, and it must still be there at the
    // end.
    fs::create_directories(folder.Path() + "/Quorvane/Tessarine Viewer.ini");
    // Takes the boxes from here on; a real one would wait for a click and hang the test.
    ScriptedMessageBox boxes;
    CWinApp app("Tessarine Viewer");
    app.SetRegistryKey("Quorvane");
    EXPECT_EQ(app.GetProfileInt("S", "k", 7), 7u);
    app.BeginProfileChangeSet();
    app.WriteProfileInt("S", "k", 1);
    // The failed read has already been shown to the user, so this failed save adds no second box.
    EXPECT_FALSE(app.EndProfileChangeSet());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Tessarine Viewer");
    EXPECT_TRUE(fs::is_directory(folder.Path() + "/Quorvane/Tessarine Viewer.ini"));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(ProfileStoreDeathTest, AProcessKilledWhileWritingLeavesOnlyTheOldProfile)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/App.ini";
    ASSERT_TRUE(ProfileStore(path).Set("S", "k", "old"));
    // The block runs in a child process, so the kill and the failing file calls do not touch this
    // one. Only the folder is shared, and the checks below look at what the child left there.
    EXPECT_EXIT(
        {
            FailingFileCalls calls;
            DieAtNextWrite(calls);
            ProfileStore(path).Set("S", "k", "new");
        },
        ::testing::KilledBySignal(SIGKILL), "");
    std::string value;
    ProfileStore(path).Get("S", "k", value);
    EXPECT_EQ(value, "old");
    // A killed process cleans nothing up, so a half-written file with a name in the folder would
    // be counted beside App.ini.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(WinAppProfile, ReadsDefaultsForMissingOrNonNumericEntriesAndRemovesOnNull)
{
    TemporaryFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    CWinApp app("Tessarine Viewer");
    app.SetRegistryKey("Quorvane");
    EXPECT_EQ(app.GetProfileInt("QUORVANEKELVORY", "PREF_LOAD", 7), 7u);
    EXPECT_TRUE(app.WriteProfileInt("QUORVANEKELVORY", "PREF_LOAD", -2));
    // GetProfileInt returns an unsigned number: -2 comes back as 4294967294 with a 32-bit int, and
    // the cast restores it.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("quorvanekelvory", "pref_load", 7)), -2);
    // Text that is not a number as a whole gives the default 5, not the leading 12.
    app.WriteProfileString("QUORVANEKELVORY", "TEXT", "12abc");
    EXPECT_EQ(app.GetProfileInt("QUORVANEKELVORY", "TEXT", 5), 5u);

    app.WriteProfileString("WNDRECT", "EDITNOTE", "");
    EXPECT_EQ(app.GetProfileString("WNDRECT", "EDITNOTE", "0 0 300 300 1"), "");
    // A null value removes the entry, so the next read falls back to its default.
    app.WriteProfileString("WNDRECT", "EDITNOTE", nullptr);
    EXPECT_EQ(app.GetProfileString("WNDRECT", "EDITNOTE", "0 0 300 300 1"), "0 0 300 300 1");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/Quorvane/Tessarine Viewer.ini"));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(StringTable, AnIdWithoutAStringLoadsEmpty)
{
    static const StringResource table[] = {{10320, "File Error"}};
    InstallResources(table, 1);
    CString text = "stale";
    EXPECT_TRUE(LoadString(10320, text));
    EXPECT_EQ(text, "File Error");
    // An unknown id answers false and also overwrites the text, so the string of the previous load
    // is not taken for this one.
    EXPECT_FALSE(LoadString(11165, text));
    EXPECT_EQ(text, "");
}
