// The first frame a scene window shows is its whole picture: the built program opens a workspace
// whose only window is a maximised 3D Rectangular View at High resolution (200 azimuth scans),
// with a recorder preloaded that notes what each buffer swap of a GL window shows. The window is
// then exposed, so it draws its picture once more, settled; its first frame must show as much.
#include "acceptance/ProgramProcess.h"
#include "acceptance/XWindowDriver.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kCeiling = std::chrono::seconds(120);
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr int kEndMs = 60000;
constexpr double kWhole = 0.98;

struct Swap {
    std::string drawable;
    std::string size;
    long picture = 0;
};

std::vector<Swap> SwapsIn(const std::string& log)
{
    std::vector<Swap> swaps;
    std::ifstream lines(log);
    for (Swap swap; lines >> swap.drawable >> swap.size >> swap.picture;) {
        swaps.push_back(swap);
    }
    return swaps;
}

bool WaitUntil(const std::function<bool()>& done)
{
    const auto ceiling = std::chrono::steady_clock::now() + kCeiling;
    while (std::chrono::steady_clock::now() < ceiling) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return done();
}

std::string AsanOptionsWithThePreload()
{
    const char* given = std::getenv("ASAN_OPTIONS");
    return std::string(given != nullptr ? std::string(given) + ":" : "") + "detect_leaks=0:verify_asan_link_order=0";
}

} // namespace

TEST(FirstFrame, OfASceneWindowOpenedFromAWorkspaceIsItsWholePicture)
{
    TemporaryFolder folder;
    const std::string workspace = folder.Path() + "/contour-surface.kvd";
    ProgramProcess maker(TAV_MAKE_SAMPLE, {"--contour-surface", workspace}, folder.Path());
    const auto made = maker.WaitForEnd(kEndMs);
    ASSERT_TRUE(made.has_value() && WIFEXITED(*made) && WEXITSTATUS(*made) == 0) << maker.Log();

    const std::string log = folder.Path() + "/swaps.txt";
    ProgramProcess program(TAV_PROGRAM, {workspace}, folder.Path(),
                           {{"LD_PRELOAD", TAV_SWAP_RECORDER}, {"TAV_SWAP_LOG", log},
                            {"ASAN_OPTIONS", AsanOptionsWithThePreload()}});
    ASSERT_TRUE(WaitUntil([&] { return !SwapsIn(log).empty(); })) << "no frame was shown\n" << program.Log();

    XWindowDriver x;
    const std::size_t before = SwapsIn(log).size();
    x.CoverAndUncover();
    ASSERT_TRUE(WaitUntil([&] { return SwapsIn(log).size() > before; })) << "the exposed window did not redraw";

    const std::vector<Swap> swaps = SwapsIn(log);
    const Swap& first = swaps.front();
    const Swap& settled = swaps.back();
    EXPECT_EQ(first.drawable, settled.drawable);
    EXPECT_EQ(first.size, settled.size);
    EXPECT_GT(settled.picture, 1000) << "the settled frame shows no surface";
    EXPECT_GE(static_cast<double>(first.picture), kWhole * static_cast<double>(settled.picture))
        << "the first frame shows " << first.picture << " of the " << settled.picture << " sampled pixels of the picture";
}
