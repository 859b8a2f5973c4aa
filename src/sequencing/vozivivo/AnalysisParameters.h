#pragma once
// CAnalysisParameters: every setting of one sequencing analysis (time window, N threshold,
// start-of-data and heterozygote detection, quality and vector trimming, the calibrations to
// use, the alignment parameters, the engine test parameters and the software that made the set),
// with its versioned archive record and the table of quality-trimming stringency levels.
#include <cstdint>

#include "platform/base/Archive.h"
#include "sequencing/vozivivo/AlignmentParameters.h"
#include "sequencing/vozivivo/AnalysisDetailSettings.h"
#include "sequencing/vozivivo/TestParameters.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/objects/VersionID.h"

constexpr int32_t eSEQANALPARAMS_VERSION = 908;
int GetAnalysisParametersVersion();

class CAnalysisParameters {
public:
    double dAnalysisStart = 0.0; // s
    double dAnalysisStop = 0.0;  // s
    double dDetectionThreshold = 0.2;
    double dNThreshold = 0.6;
    AnalysisDetailSettings details;
    // Only the calibrations' object names go into the stored forms.
    CColorCalibID colorCalibID;
    CMobilityCalibID mobilityCalibID;
    CTestParameters testParameters;
    // The software that made the set: this library's version until a stored one is read.
    CVazVersionID versionID;
    int32_t bPerformAlignment = 0;
    CAlignmentParameters alignment;
    int32_t bComputeNewColorCalib = 1;
    int32_t bUseFinalColorAsInitial = 0;
    int32_t bComputeNewMobilityCalib = 1;
    int32_t bUseFinalMobilityAsInitial = 0;
    int32_t bPCRProduct = 0;
    int32_t bShorterThan200 = 0;
    int32_t bUseDefaultMobilityCalib = 0;
    int32_t bPrePeakReduction = 0;

    CAnalysisParameters() { SetDefaultValues(); }
    virtual ~CAnalysisParameters() = default;
    CAnalysisParameters(const CAnalysisParameters&) = default;
    CAnalysisParameters& operator=(const CAnalysisParameters&) = default;

    // The identifiers, the test parameters, perform alignment, the alignment parameters and the
    // four calibration switches do not count; doubles compare exactly, vector files case-sensitive.
    bool operator==(const CAnalysisParameters& other) const;
    bool operator!=(const CAnalysisParameters& other) const { return !(*this == other); }

    void SetDefaultValues();

    static const char* GetQTrimStringencyName(int level);
    static int GetQTrimStringencyLevel(double error);
    static int GetNumQTrimStringencyLevels() { return 5; }
    static double GetQTrimErrFromStringencyLevel(int level);

    // The version of this library, read once from its file.
    static const CVazVersionID& DefaultVersionID();
};

platform::Archive& operator<<(platform::Archive& archive, const CAnalysisParameters& parameters);
platform::Archive& operator>>(platform::Archive& archive, CAnalysisParameters& parameters);

// As operator>>, telling whether the record was of a known version. For an unknown one only the
// four start-of-data values change (to their defaults) and nothing past the version is read.
// A record that ends early raises ArchiveException(endOfFile) and one whose texts or channel count
// do not fit their fields ArchiveException(badSchema); the set then holds what it held before
// (apart from the four start-of-data values).
bool ReadAnalysisParameters(platform::Archive& archive, CAnalysisParameters& parameters);

struct SEQRESULT;
struct GBLOB;

// The set's name (its first 24 characters; "Unknown" when there is none), the software and
// version texts, the de-spike and compute-resolution switches, the analysis window and the N
// threshold into the laboratory result record; 0, or -30943 when that fails.
long PutAnalysisParametersIntoStructure(const CAnalysisParameters& parameters, const char* name, SEQRESULT& result);
// The blob a sequence result keeps with its parameters (the set's record, then its name) into
// the result record: the result of the call above, or -30944 when the blob cannot be read. A
// record that ended early shows "Analysis Parameters object out of date; cannot migrate!".
long PutBlobAnalysisParametersIntoStructure(const GBLOB& blob, SEQRESULT& result);
