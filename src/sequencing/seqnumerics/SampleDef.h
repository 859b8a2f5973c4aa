#pragma once
// How one sample was run: type and source, the plate locations of its injection, buffer and
// purge vials, calibration level, repeat and retry counters, amounts, the operator and the time
// the run started. The sample data header and the sequence result header each own one.
#include <cstdint>

#include "platform/base/Time32.h"
#include "sequencing/seqnumerics/VialLocation.h"

struct SAMPLE_DEF {
    static constexpr int kOperatorNameSize = 52;

    std::int32_t eSampleType;
    std::int32_t eDataSource;
    std::int32_t eSampleSequence;
    std::int32_t bSampleTableRun;
    WYNVIALLOCATION injectionVial{0, 0, 2};
    WYNVIALLOCATION bufferVial{0, 0, 2};
    WYNVIALLOCATION purgeVial{0, 0, 2};
    std::int32_t nCalibLevel;
    std::int32_t nRepeatNumber;
    std::int32_t nSampleNumber;
    std::int32_t nRetryNumber;
    std::int32_t nMaxRepeatNumber;
    double InternalStdAmt;
    double ScaleFactor;
    double SampleAmount;
    std::int32_t eSampleRepeatStatus;
    char szOperatorName[kOperatorNameSize];
    platform::Time32 runTime;

    SAMPLE_DEF();
    SAMPLE_DEF(const SAMPLE_DEF& other);
    SAMPLE_DEF& operator=(const SAMPLE_DEF& other);

    void SetDefaultValues();
    // Copies at most 51 characters and always terminates.
    void SetOperatorName(const char* name);

    // 1 December 1980, 00:00:00 local time.
    static platform::Time32 DefaultRunTime();
};
