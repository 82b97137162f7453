// Writes the seed corpus of the workspace fuzzer: a valid file of every kind, and data files of
// every azimuth scan count, each with views of several kinds.
#include "shell/WorkspaceWriter.h"
#include "support/FakeMainFrame.h"
#include "support/FakeWorkspaceFrame.h"
#include "support/SampleMeasurement.h"

#include "resources/StringTable.h"

#include <cstdio>
#include <string>

namespace {

// Each extension gives one seed named after it: "kvd" becomes kind-kvd.kvd, the file that
// CorpusReplayTest.cpp cuts and alters record by record.
const char* const kExtensions[] = {"tzw", "zjm", "zjg", "wxd", "cfg", "xqd", "wxs", "kvd",
                                   "jhd", "jhc", "ywm", "uzg", "vbd", "vbc", "qyd", "qyc"};

// Fills one new document with n scans, attaches four views and saves. The result is kept until the
// documents are closed, so a failed save also leaves the frame empty for the next seed.
bool WriteSeed(FakeWorkspaceFrame& frame, const std::string& path, std::uint16_t n)
{
    auto* doc = static_cast<CBrimlow32Doc*>(frame.CreateNewDocument());
    FillSampleMeasurement(*doc, n);
    // Gives the views' records different first bytes, 1 to 4.
    unsigned char mark = 1;
    for (const UINT kind : {4u, 5u, 23u, 21u}) {
        (new FakeWorkspaceView(*doc, kind))->record[0] = mark++;
    }
    const bool saved = SaveWorkspace(frame, path.c_str()) != FALSE;
    frame.CloseAllDocuments();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    CWinApp app("Tessarine Viewer");
    InstallStringTable();
    FakeMainFrame mainFrame(app);
    FakeWorkspaceFrame frame;
    bool written = true;
    for (const char* extension : kExtensions) {
        // WriteSeed stands left of the && so that it still runs after an earlier seed has failed.
        written = WriteSeed(frame, folder + "/kind-" + extension + "." + extension, 10) && written;
    }
    for (const std::uint16_t n : {20, 50, 100, 200}) {
        written = WriteSeed(frame, folder + "/scans-" + std::to_string(n) + ".kvd", n) && written;
    }
    return written ? 0 : 1;
}
