#pragma once
// Tests that need an outside peer (a program, a Python module, a server) are skipped where it is
// missing, except under CI (CI=true in the environment), where they fail: a missing install step
// must not pass as a green run.
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace platform::testing_support {

// True with CI=true in the environment: every peer must be there.
inline bool PeersRequired()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace platform::testing_support

// Ends the test when `condition` does not hold: skipped with `reason`, or failed under CI.
#define SKIP_OR_FAIL_WITHOUT(condition, reason)                                                    \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            if (::platform::testing_support::PeersRequired())                                        \
                FAIL() << reason << " (required when CI=true)";                                      \
            GTEST_SKIP() << reason;                                                                  \
        }                                                                                            \
    } while (false)
