/*
 * Feeds five file dialogs scripted answers and checks where each one starts. The cancelled second
 * dialog leaves the folder /data/runs/ in force, and a name that carries its own folder is used as
 * given instead of being joined to /data/other/.
 */
#include "mfc/CFileDialog.h"
#include "services/FileDialogService.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records where each dialog starts and answers with the next path (Cancel for an empty one).
class RecordingFileDialogs final : public FileDialogService {
public:
    explicit RecordingFileDialogs(std::vector<std::string> answers) : answers_(std::move(answers)) {}

    bool Run(FileDialogRequest& request) override
    {
        startedAt.push_back(request.initialPath);
        // The start was pushed just above, so size() - 1 is this dialog's index; at() throws if
        // more dialogs run than there are answers.
        const std::string answer = answers_.at(startedAt.size() - 1);
        request.chosenPath = answer;
        return !answer.empty();
    }

    std::vector<std::string> startedAt;

private:
    std::vector<std::string> answers_;
};

} // namespace

TEST(FileDialogFolder, EachDialogStartsInTheFolderOfTheFileLastChosen)
{
    RecordingFileDialogs dialogs({"/data/runs/first.kvd", "", "/data/other/second.kvd", "/data/runs/third.kvd", ""});
    ScopedFileDialogService scoped(dialogs);
    const char* names[] = {nullptr, "fibre.kvd", nullptr, "/data/runs/third.kvd", "backup.kvd"};
    for (const char* name : names) {
        CFileDialog(name == nullptr, nullptr, name).DoModal();
    }
    EXPECT_EQ(dialogs.startedAt, (std::vector<std::string>{"", "/data/runs/fibre.kvd", "/data/runs/",
                                                           "/data/runs/third.kvd", "/data/runs/backup.kvd"}));
}
