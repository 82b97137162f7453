#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>

// Where a test cannot get the X display or the GL context it needs: skipped on a desktop without
// one, failed where TAV_REQUIRE_XVFB asks for one (as the test command and CI run), so a test
// that cannot look never passes there.
#define SKIP_OR_FAIL_WITHOUT(what)                                                          \
    if (!qEnvironmentVariableIsEmpty("TAV_REQUIRE_XVFB")) {                                 \
        FAIL() << "without " << (what) << ", though TAV_REQUIRE_XVFB asks for one";        \
    } else                                                                                  \
        GTEST_SKIP() << "needs " << (what)
