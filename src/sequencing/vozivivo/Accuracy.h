#pragma once
// Accuracy: the accuracy of one window of called bases, as the alignment analysis fills it and
// the sequence result stores it (40 bytes, natural alignment).
#include <cstddef>
#include <cstdint>

struct Accuracy {
    int32_t nLength;
    double dAccuracy;
    // Errors from the read's first counted base up to the window's end.
    int32_t nTotalErrors;
    // Found in this window's new columns only.
    int32_t nMismatches;
    int32_t nInsertions;
    int32_t nDeletions;
    int32_t nAmbiguities;
    // 2: the read goes on past the window; 1: the read ended within it; 0: not reached.
    int32_t nStatus;

    Accuracy() { SetDefaultValues(); }
    void SetDefaultValues()
    {
        nLength = 0;
        dAccuracy = 100.0;
        nTotalErrors = 0;
        nMismatches = 0;
        nInsertions = 0;
        nDeletions = 0;
        nAmbiguities = 0;
        nStatus = 0;
    }
};

static_assert(sizeof(Accuracy) == 40);
static_assert(offsetof(Accuracy, dAccuracy) == 8);
static_assert(offsetof(Accuracy, nTotalErrors) == 16);
static_assert(offsetof(Accuracy, nStatus) == 36);
