#include "sequencing/vozivivo/AlignmentParameters.h"

#include <algorithm>

#include "sequencing/vozivivo/RecordFields.h"

using platform::Archive;

namespace {

bool IsKnownVersion(int32_t version)
{
    switch (version) {
    case 100:
    case 200:
    case 300:
    case 400:
    case 500:
    case 600:
        return true;
    default:
        return version >= 700 && version <= 706;
    }
}

void ReadVectorFiles(Archive& archive, AnalysisDetailSettings& details)
{
    const int32_t count = recordfields::ReadElementCount(archive, 1);
    details.vectorFiles.assign(static_cast<std::size_t>(count), std::string());
    for (std::string& file : details.vectorFiles)
        archive >> file;
}

// Fields 41 to 44.
void ReadQualityTrimming(Archive& archive, AnalysisDetailSettings& details)
{
    archive >> details.bQualityTrimming >> details.bTrim5 >> details.bTrim3 >> details.dTrimStringency;
}

// Fields 45 to 47 with what the version keeps between them.
void ReadSequenceTrimmingStart(Archive& archive, AnalysisDetailSettings& details, bool ignoredDouble)
{
    archive >> details.bSequenceTrimming;
    if (ignoredDouble) {
        double ignored = 0.0;
        archive >> ignored;
    }
    archive >> details.nMinSubstringLength >> details.nMaxVectorSequences;
}

void ReadTrimming(Archive& archive, int32_t version, AnalysisDetailSettings& details)
{
    if (version < 701)
        return;
    ReadQualityTrimming(archive, details);
    if (version == 701 || version == 702) {
        int32_t ignored = 0;
        archive >> ignored;
    }
    if (version == 701)
        return;
    ReadSequenceTrimmingStart(archive, details, version <= 704);
    archive >> details.nDistance5;
    if (version <= 705)
        details.nDistance3 = details.nDistance5;
    ReadVectorFiles(archive, details);
    if (version >= 704)
        archive >> details.bInternalMatches;
    if (version >= 706)
        archive >> details.nDistance3;
}

} // namespace

int GetAlignmentParametersVersion()
{
    return eALIGNMENTPARAMETERS_VERSION;
}

void CAlignmentParameters::SetDefaultValues()
{
    nTemplateType = SEQTEMPLATE_PUC18DG;
    strTemplateFilename.clear();
    templateID.SetDefaultValues();
    seqTemplate.SetDefaultValues();
    bLocalAlignment = 0;
    bWordAnchoring = 1;
    nWordLength = 30;
    scoreMatrix.SetDefaultValues();
    bCheck = 0;
    dCutoffAccuracyPct = 98.5;
    dAllowedNPct = 2.0;
    details = AnalysisDetailSettings();
    bComputeQualityValues = 1;
    nMaxAnalysisStep = 0;
}

void CAlignmentParameters::SetTemplateFilename(const char* path)
{
    const std::string_view text = path == nullptr ? std::string_view() : std::string_view(path);
    strTemplateFilename.assign(text.substr(0, std::min(text.size(), MaxTemplateFilename)));
}

Archive& operator<<(Archive& archive, const CAlignmentParameters& parameters)
{
    const ScoreMatrix& scores = parameters.scoreMatrix;
    const AnalysisDetailSettings& details = parameters.details;
    archive << static_cast<int32_t>(eALIGNMENTPARAMETERS_VERSION) << parameters.nTemplateType
            << std::string_view(parameters.strTemplateFilename)
            << std::string_view(parameters.templateID.GetObName()) << parameters.templateID.GetObToken()
            << std::string_view(parameters.seqTemplate.strSequence)
            << std::string_view(parameters.seqTemplate.strSource) << parameters.seqTemplate.dPercentGC
            << std::string_view(parameters.seqTemplate.strComment) << parameters.bLocalAlignment
            << parameters.bWordAnchoring << parameters.nWordLength
            << static_cast<int32_t>(scores.nInsGapOpen + scores.nInsGapExtend) << scores.nInsGapExtend
            << static_cast<int32_t>(scores.nDelGapOpen + scores.nDelGapExtend) << scores.nDelGapExtend
            << scores.nMatch << scores.nMismatch;
    for (const auto& row : scores.nPairScore) {
        for (const int32_t score : row)
            archive << score;
    }
    archive << scores.nWordMatch << scores.nWordMismatch << scores.nFirstWordCode << scores.bFreeLeadingGaps
            << scores.bFreeTrailingGaps << parameters.bCheck << details.dStartThreshold << details.dStartDelay
            << details.dStartSignalToNoise << details.dStartMinDuration << details.bDetectHeterozygotes
            << details.dHetPeakSpacing << details.dHetHeightRatio << details.dHetSensitivity
            << details.nHetRangeFrom << details.nHetRangeTo << parameters.dCutoffAccuracyPct
            << parameters.dAllowedNPct << details.nHetStopBeforeLast << parameters.bComputeQualityValues
            << parameters.nMaxAnalysisStep << details.bQualityTrimming << details.bTrim5 << details.bTrim3
            << details.dTrimStringency << details.bSequenceTrimming << details.nMinSubstringLength
            << details.nMaxVectorSequences << details.nDistance5
            << static_cast<int32_t>(details.vectorFiles.size());
    for (const std::string& file : details.vectorFiles)
        archive << std::string_view(file);
    archive << details.bInternalMatches << details.nDistance3;
    return archive;
}

bool ReadAlignmentParameters(Archive& archive, CAlignmentParameters& parameters)
{
    int32_t version = 0;
    archive >> version;
    if (!IsKnownVersion(version))
        return false;

    // Read into a fresh object, so a record refused half-way leaves the parameters as they were.
    CAlignmentParameters read;
    ScoreMatrix& scores = read.scoreMatrix;
    AnalysisDetailSettings& details = read.details;
    archive >> read.nTemplateType;
    if (version < 700) {
        BYTE unused = 0;
        archive >> unused;
    } else {
        read.strTemplateFilename = recordfields::ReadBoundedString(archive, CAlignmentParameters::MaxTemplateFilename);
    }
    read.templateID.SetObName(recordfields::ReadBoundedString(archive, CObSeqID::MaxNameLength));
    int32_t token = 0;
    archive >> token;
    read.templateID.SetObToken(token);
    archive >> read.seqTemplate.strSequence >> read.seqTemplate.strSource >> read.seqTemplate.dPercentGC >>
        read.seqTemplate.strComment >> read.bLocalAlignment >> read.bWordAnchoring >> read.nWordLength;
    int32_t insertStart = 0;
    int32_t deleteStart = 0;
    archive >> insertStart >> scores.nInsGapExtend >> deleteStart >> scores.nDelGapExtend >> scores.nMatch >>
        scores.nMismatch;
    scores.nInsGapOpen = insertStart - scores.nInsGapExtend;
    scores.nDelGapOpen = deleteStart - scores.nDelGapExtend;
    for (auto& row : scores.nPairScore) {
        for (int32_t& score : row)
            archive >> score;
    }
    archive >> scores.nWordMatch >> scores.nWordMismatch >> scores.nFirstWordCode >> scores.bFreeLeadingGaps >>
        scores.bFreeTrailingGaps >> read.bCheck;
    if (version >= 200)
        archive >> details.dStartThreshold >> details.dStartDelay >> details.dStartSignalToNoise >>
            details.dStartMinDuration;
    if (version >= 300)
        archive >> details.bDetectHeterozygotes >> details.dHetPeakSpacing >> details.dHetHeightRatio >>
            details.dHetSensitivity >> details.nHetRangeFrom >> details.nHetRangeTo;
    if (version >= 400)
        archive >> read.dCutoffAccuracyPct >> read.dAllowedNPct;
    if (version >= 500)
        archive >> details.nHetStopBeforeLast;
    if (version >= 600)
        archive >> read.bComputeQualityValues >> read.nMaxAnalysisStep;
    ReadTrimming(archive, version, details);
    parameters = std::move(read);
    return true;
}

Archive& operator>>(Archive& archive, CAlignmentParameters& parameters)
{
    ReadAlignmentParameters(archive, parameters);
    return archive;
}
