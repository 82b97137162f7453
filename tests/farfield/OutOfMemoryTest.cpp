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

TEST(OutOfMemoryDeathTest, WorkingMemoryThatCannotBeHadEndsTheProcess)
{
    const BeamGrid grid = MakeGrid(401, SystemThetaTable(), [](const Vec3& p) { return 100 * p.z; });
    unsigned short count = 0;
    std::vector<float> out(1801);
    EXPECT_EXIT(
        {
            LeaveOnlyALittleAddressSpace();
            Dravenor_ComputePower(grid.nPhi, grid.nTheta, grid.theta.data(), grid.data.data(), 0.2f,
                                  1.0f, 0, &count, out.data());
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Not enough memory");
}

} // namespace
