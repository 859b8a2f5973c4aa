#pragma once
// The settings of a sequencing analysis that came after the first database row form of a
// parameter set: start-of-data detection, heterozygote detection, quality-based and
// sequence-based (vector) trimming. The analysis parameter set holds them, and its alignment
// parameters carry a copy in their stored record, which is where the database keeps them.
#include <cstdint>
#include <string>
#include <vector>

struct AnalysisDetailSettings {
    // Start-of-data detection.
    double dStartThreshold = 0.4; // fraction
    double dStartDelay = 45.0;
    double dStartSignalToNoise = 7.0;
    double dStartMinDuration = 300.0;

    int32_t bDetectHeterozygotes = 0;
    double dHetPeakSpacing = 0.7; // share of the average peak spacing
    double dHetHeightRatio = 0.3;
    double dHetSensitivity = 0.25;
    int32_t nHetRangeFrom = 50;
    int32_t nHetRangeTo = 550;
    int32_t nHetStopBeforeLast = 10;

    int32_t bQualityTrimming = 0;
    int32_t bTrim5 = 0;
    int32_t bTrim3 = 0;
    double dTrimStringency = 0.05; // tolerated error probability

    int32_t bSequenceTrimming = 0;
    int32_t nMinSubstringLength = 5;
    int32_t nMaxVectorSequences = 2;
    int32_t nDistance5 = 25;
    int32_t nDistance3 = 25;
    int32_t bInternalMatches = 0;
    std::vector<std::string> vectorFiles;

    void SetStartOfDataDefaults()
    {
        dStartThreshold = 0.4;
        dStartDelay = 45.0;
        dStartSignalToNoise = 7.0;
        dStartMinDuration = 300.0;
    }
};
