#include "win32/FatalAppExit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime calls these hooks at every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                                         void (*onRelease)(const volatile void*));
#endif

namespace {

std::atomic<bool> allocationsForbidden{false};

// Ends the process with its own code at the first allocation once they are forbidden.
[[maybe_unused]] void ExitOnForbiddenAllocation(const volatile void* /*block*/, std::size_t /*size*/)
{
    if (allocationsForbidden) {
        std::fputs("allocated on the fatal path\n", stderr);
        std::_Exit(99);
    }
}

// The runtime takes the hooks only as a pair.
[[maybe_unused]] void IgnoreRelease(const volatile void* /*block*/) {}

[[maybe_unused]] void PresentOnStderr(const char* text)
{
    std::fputs("presented: ", stderr);
    std::fputs(text, stderr);
}

} // namespace

// The exit must work when memory has run out, so neither it nor the hand-over to the presenter
// may allocate.
TEST(FatalAppExitDeathTest, ShowsTheTextAndEndsWithoutAllocating)
{
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_EQ(__sanitizer_install_malloc_and_free_hooks(ExitOnForbiddenAllocation, IgnoreRelease), 1);
    EXPECT_EXIT(
        {
            allocationsForbidden = true;
            FatalAppExit(0, "Not enough memory");
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Not enough memory");
    EXPECT_EXIT(
        {
            SetFatalMessagePresenter(PresentOnStderr);
            allocationsForbidden = true;
            FatalAppExit(0, "Not enough memory");
        },
        ::testing::ExitedWithCode(kFatalExitCode), "presented: Not enough memory");
#else
    GTEST_SKIP() << "allocations are watched through the address sanitizer's hooks";
#endif
}
