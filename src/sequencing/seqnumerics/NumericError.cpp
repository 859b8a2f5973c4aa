#include "sequencing/seqnumerics/NumericError.h"

#include <cstdio>

namespace {
thread_local long reportCount = 0;
}

void NumericError(const char* message) {
    ++reportCount;
    std::fprintf(stderr, "Quillwork run-time error...\n");
    std::fprintf(stderr, "%s\n", message ? message : "");
    std::fprintf(stderr, "...now exiting to system...\n");
}

long NumericErrorCount() { return reportCount; }

void ResetNumericErrorCount() { reportCount = 0; }
