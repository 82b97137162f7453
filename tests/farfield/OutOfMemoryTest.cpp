#include "BeamGrid.h"

#include "farfield/Dravenor.h"
#include "win32/FatalAppExit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

// Allocations that fail return null here as in production, instead of stopping the sanitizer.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

using namespace farfield_test;

namespace {

// Caps the address space just above what the process already uses, so that the next large
// working array cannot be had while small allocations still can.
void LeaveOnlyALittleAddressSpace()
{
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) {
            pages = 0;
        }
        std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (256u << 10);
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_AS, &cap);
}

// The cross section's sample arrays grow with the sample count; the power in cones needs no
// more than a few rows of working memory.
TEST(OutOfMemoryDeathTest, WorkingMemoryThatCannotBeHadEndsTheProcess)
{
    const BeamGrid grid = MakeGrid(401, SystemThetaTable(), [](const Vec3& p) { return 100 * p.z; });
    constexpr int kSamples = 32767;
    std::vector<float> angles(2 * kSamples), values(2 * kSamples);
    const float axis1[3] = {0.0f, 0.0f, 1.0f};
    const float axis2[3] = {0.6f, 0.8f, 0.0f};
    unsigned short count = 0;
    float azimuth = 0.0f;
    EXPECT_EXIT(
        {
            LeaveOnlyALittleAddressSpace();
            Dravenor_ComputeIntersectionData(axis1, axis2, grid.theta.data(), grid.data.data(), grid.nTheta,
                                             grid.nPhi, kSamples, &count, angles.data(), values.data(), &azimuth);
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Not enough memory");
}

} // namespace
