// Opening a workspace of 200 azimuth scans: reading, checking and taking over every record and the
// whole 3D recomputation, with the process's peak memory. With TAV_BENCH_WORKSPACE=<file>, the
// workspace is written there and kept, for the NumPy reference to open the same file.
#include "resources/StringTable.h"
#include "shell/WorkspaceReader.h"
#include "shell/WorkspaceWriter.h"
#include "support/FakeMainFrame.h"
#include "support/FakeWorkspaceFrame.h"
#include "support/SampleMeasurement.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>

namespace {

void OpenWorkspaceOf200Scans(benchmark::State& state)
{
    InstallStringTable();
    CWinApp app("Tessarine Viewer");
    FakeMainFrame mainFrame(app);
    ScriptedMessageBox boxes;
    TemporaryFolder folder;
    const char* const kept = std::getenv("TAV_BENCH_WORKSPACE");
    const std::string path = kept != nullptr ? kept : folder.Path() + "/scans-200.kvd";
    {
        FakeWorkspaceFrame writer;
        auto* doc = static_cast<CBrimlow32Doc*>(writer.CreateNewDocument());
        FillSampleMeasurement(*doc, 200);
        new FakeWorkspaceView(*doc, 4);
        if (!SaveWorkspace(writer, path.c_str())) {
            state.SkipWithError("the workspace could not be written");
            return;
        }
    }
    FakeWorkspaceFrame frame;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenWorkspace(frame, path.c_str()));
    }
    if (!boxes.shown.empty()) {
        state.SkipWithError(boxes.shown.front().text.c_str());
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(OpenWorkspaceOf200Scans)->Unit(benchmark::kMillisecond);
