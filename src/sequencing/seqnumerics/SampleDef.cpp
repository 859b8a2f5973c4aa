#include "sequencing/seqnumerics/SampleDef.h"

#include <cstring>

SAMPLE_DEF::SAMPLE_DEF() { SetDefaultValues(); }

SAMPLE_DEF::SAMPLE_DEF(const SAMPLE_DEF& other) {
    SetDefaultValues();
    *this = other;
}

SAMPLE_DEF& SAMPLE_DEF::operator=(const SAMPLE_DEF& other) {
    if (this == &other) return *this;
    eSampleType = other.eSampleType;
    eDataSource = other.eDataSource;
    eSampleSequence = other.eSampleSequence;
    bSampleTableRun = other.bSampleTableRun;
    injectionVial = other.injectionVial;
    bufferVial = other.bufferVial;
    purgeVial = other.purgeVial;
    nCalibLevel = other.nCalibLevel;
    nRepeatNumber = other.nRepeatNumber;
    nSampleNumber = other.nSampleNumber;
    nRetryNumber = other.nRetryNumber;
    nMaxRepeatNumber = other.nMaxRepeatNumber;
    InternalStdAmt = other.InternalStdAmt;
    ScaleFactor = other.ScaleFactor;
    SampleAmount = other.SampleAmount;
    eSampleRepeatStatus = other.eSampleRepeatStatus;
    runTime = other.runTime;
    SetOperatorName(other.szOperatorName);
    return *this;
}

platform::Time32 SAMPLE_DEF::DefaultRunTime() { return platform::Time32(1980, 12, 1, 0, 0, 0, -1); }

void SAMPLE_DEF::SetDefaultValues() {
    eSampleType = 2;
    eDataSource = 0;
    eSampleSequence = 3;
    bSampleTableRun = 0;
    injectionVial = WYNVIALLOCATION(0, 0, 2);
    bufferVial = WYNVIALLOCATION(0, 0, 1);
    purgeVial = WYNVIALLOCATION(0, 0, 1);
    nCalibLevel = nRepeatNumber = nSampleNumber = nRetryNumber = nMaxRepeatNumber = 0;
    InternalStdAmt = ScaleFactor = SampleAmount = 1.0;
    eSampleRepeatStatus = 2;
    std::memset(szOperatorName, 0, sizeof szOperatorName);
    runTime = DefaultRunTime();
}

void SAMPLE_DEF::SetOperatorName(const char* name) {
    std::memset(szOperatorName, 0, sizeof szOperatorName);
    if (!name) return;
    const std::size_t length = strnlen(name, kOperatorNameSize - 1);
    std::memcpy(szOperatorName, name, length);
}
