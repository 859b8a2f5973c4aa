#pragma once
// The numerics peer in a test: skipped where numpy and scipy are missing, failed under CI.
#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/tests/NumericsPeer.h"
#include "platform/testing/PeerRequirement.h"

#define REQUIRE_NUMERICS_PEER()                                                                    \
    SKIP_OR_FAIL_WITHOUT(numerics_peer::Available(), "/usr/bin/python3 with numpy and scipy")
