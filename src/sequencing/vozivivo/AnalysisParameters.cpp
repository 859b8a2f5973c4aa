#include "sequencing/vozivivo/AnalysisParameters.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "dbase/genstore/GenstoreData.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "sequencing/vozivivo/ColorCalib.h"

#include "sequencing/vozivivo/RecordFields.h"
#include "system/sysmaster/LibraryFiles.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/VersionRecord.h"

using platform::Archive;

VAZ_EMBED_SUITE_VERSION_RECORD();

namespace {

struct StringencyLevel {
    const char* name;
    double error;
};
constexpr StringencyLevel StringencyLevels[5] = {
    {"Low", 0.07}, {"Low-Medium", 0.06}, {"Medium", 0.05}, {"Medium-High", 0.03}, {"High", 0.01},
};
constexpr double DefaultStringencyError = 0.05;

bool IsKnownVersion(int32_t version)
{
    switch (version) {
    case 1:
    case 200:
    case 300:
    case 400:
    case 401:
    case 500:
    case 600:
    case 700:
    case 800:
    case 900:
        return true;
    default:
        return version >= 901 && version <= eSEQANALPARAMS_VERSION;
    }
}

void WriteTime(Archive& archive, platform::Time32 time)
{
    archive << (time.FitsStored32() ? time.ToStored32() : int32_t{-1});
}

// Versions 200 to 600 kept the engine test parameters inline, in a form of their own.
void ReadInlineTestBlock(Archive& archive, CTestParameters& test)
{
    archive >> test.simulationMode >> test.useTestParameters >> test.generateTestLog >> test.setByDialog >>
        test.useDeecho >> test.useDespike >> test.storeIntermediateResults;
    int32_t count = 0;
    archive >> count;
    if (count < 0 || count > CTestParameters::DeechoChannelSlots)
        recordfields::RaiseBadRecord();
    test.deechoChannelCount = count;
    for (int i = 0; i < count; ++i)
        archive >> test.deechoChannels[i];
    int32_t shortFileNames = 0;
    archive >> test.deadTime >> shortFileNames >> test.storeTestResults >> test.computeResolution >> test.dumpPeaks;
    test.SetLogDirectory(recordfields::ReadBoundedString(archive, CTestParameters::MaxLogDirectory));
}

void ReadVersionID(Archive& archive, CVazVersionID& version)
{
    version.SetObName(recordfields::ReadBoundedString(archive, CObSeqID::MaxNameLength));
    version.SetProductName(recordfields::ReadBoundedString(archive, CVazVersionID::MaxTextLength));
    version.SetSpecialBuild(recordfields::ReadBoundedString(archive, CVazVersionID::MaxTextLength));
    int32_t time = 0;
    DWORD high = 0;
    DWORD low = 0;
    archive >> time >> high >> low;
    version.SetFileTime(platform::Time32::FromStored32(time));
    version.SetVersionHigh(high);
    version.SetVersionLow(low);
}

void ReadStartOfData(Archive& archive, AnalysisDetailSettings& details)
{
    archive >> details.dStartThreshold >> details.dStartDelay >> details.dStartSignalToNoise >>
        details.dStartMinDuration;
}

// Fields 38 to 48 of the versions from 903 on.
void ReadTrimming(Archive& archive, int32_t version, AnalysisDetailSettings& details)
{
    archive >> details.bQualityTrimming >> details.bTrim5 >> details.bTrim3 >> details.dTrimStringency;
    if (version == 903 || version == 904) {
        int32_t ignored = 0;
        archive >> ignored;
    }
    if (version == 903)
        return;
    archive >> details.bSequenceTrimming;
    if (version <= 906) {
        double ignored = 0.0;
        archive >> ignored;
    }
    archive >> details.nMinSubstringLength >> details.nMaxVectorSequences >> details.nDistance5;
    details.nDistance3 = details.nDistance5;
    details.vectorFiles = recordfields::ReadStringList(archive);
    if (version >= 906)
        archive >> details.bInternalMatches;
    if (version >= 908)
        archive >> details.nDistance3;
}

void ReadRecord(Archive& archive, int32_t version, CAnalysisParameters& read)
{
    AnalysisDetailSettings& details = read.details;
    archive >> read.dAnalysisStart >> read.dAnalysisStop;
    if (version == 1) {
        archive >> read.dDetectionThreshold >> read.dNThreshold;
        return;
    }
    int32_t reserved = 0;
    archive >> reserved >> reserved >> read.dDetectionThreshold >> read.dNThreshold;
    if (version < 700)
        ReadInlineTestBlock(archive, read.testParameters);
    else
        read.testParameters.Serialize(archive);
    ReadVersionID(archive, read.versionID);
    if (version == 200)
        return;
    read.colorCalibID.SetObName(recordfields::ReadBoundedString(archive, CObSeqID::MaxNameLength));
    read.mobilityCalibID.SetObName(recordfields::ReadBoundedString(archive, CObSeqID::MaxNameLength));
    if (version == 300)
        return;
    archive >> read.bPerformAlignment >> read.bComputeNewColorCalib >> read.bUseFinalColorAsInitial >>
        read.bComputeNewMobilityCalib >> read.bUseFinalMobilityAsInitial;
    if (version == 400) {
        read.bComputeNewColorCalib = 1;
        read.bUseFinalColorAsInitial = 0;
        read.bComputeNewMobilityCalib = 1;
        read.bUseFinalMobilityAsInitial = 0;
    }
    if (version <= 401)
        return;
    archive >> read.bPCRProduct;
    if (version == 500)
        return;
    ReadStartOfData(archive, details);
    if (version == 600)
        return;
    archive >> read.bPrePeakReduction;
    if (version == 700)
        return;
    archive >> details.bDetectHeterozygotes >> details.dHetPeakSpacing >> details.dHetHeightRatio >>
        details.dHetSensitivity >> details.nHetRangeFrom >> details.nHetRangeTo;
    if (version == 800)
        return;
    if (version >= 901)
        archive >> details.nHetStopBeforeLast;
    if (!ReadAlignmentParameters(archive, read.alignment))
        recordfields::RaiseBadRecord();
    if (version <= 901)
        return;
    archive >> read.bShorterThan200 >> read.bUseDefaultMobilityCalib;
    if (version >= 903)
        ReadTrimming(archive, version, details);
}

} // namespace

int GetAnalysisParametersVersion()
{
    return eSEQANALPARAMS_VERSION;
}

const CVazVersionID& CAnalysisParameters::DefaultVersionID()
{
    static const CVazVersionID version = [] {
        CVazVersionID read;
        read.SetDefaultValues();
        const std::string file = SuiteLibraryFile("Vozivivo.dll").string();
        CVazVersionID fromFile;
        if (fromFile.ReadFileVersion(file.c_str(), nullptr))
            read = fromFile;
        return read;
    }();
    return version;
}

void CAnalysisParameters::SetDefaultValues()
{
    dAnalysisStart = 0.0;
    dAnalysisStop = 0.0;
    dDetectionThreshold = 0.2;
    dNThreshold = 0.6;
    details = AnalysisDetailSettings();
    colorCalibID.SetDefaultValues();
    mobilityCalibID.SetDefaultValues();
    testParameters.SetDefaultValues();
    versionID = DefaultVersionID();
    bPerformAlignment = 0;
    alignment.SetDefaultValues();
    bComputeNewColorCalib = 1;
    bUseFinalColorAsInitial = 0;
    bComputeNewMobilityCalib = 1;
    bUseFinalMobilityAsInitial = 0;
    bPCRProduct = 0;
    bShorterThan200 = 0;
    bUseDefaultMobilityCalib = 0;
    bPrePeakReduction = 0;
}

bool CAnalysisParameters::operator==(const CAnalysisParameters& other) const
{
    const AnalysisDetailSettings& a = details;
    const AnalysisDetailSettings& b = other.details;
    return dAnalysisStart == other.dAnalysisStart && dAnalysisStop == other.dAnalysisStop &&
           dDetectionThreshold == other.dDetectionThreshold && dNThreshold == other.dNThreshold &&
           bPCRProduct == other.bPCRProduct && bPrePeakReduction == other.bPrePeakReduction &&
           bShorterThan200 == other.bShorterThan200 && bUseDefaultMobilityCalib == other.bUseDefaultMobilityCalib &&
           a.dStartThreshold == b.dStartThreshold && a.dStartDelay == b.dStartDelay &&
           a.dStartSignalToNoise == b.dStartSignalToNoise && a.dStartMinDuration == b.dStartMinDuration &&
           a.bDetectHeterozygotes == b.bDetectHeterozygotes && a.dHetPeakSpacing == b.dHetPeakSpacing &&
           a.dHetHeightRatio == b.dHetHeightRatio && a.dHetSensitivity == b.dHetSensitivity &&
           a.nHetRangeFrom == b.nHetRangeFrom && a.nHetRangeTo == b.nHetRangeTo &&
           a.nHetStopBeforeLast == b.nHetStopBeforeLast && a.bQualityTrimming == b.bQualityTrimming &&
           a.bTrim5 == b.bTrim5 && a.bTrim3 == b.bTrim3 && a.dTrimStringency == b.dTrimStringency &&
           a.bSequenceTrimming == b.bSequenceTrimming && a.nMinSubstringLength == b.nMinSubstringLength &&
           a.nMaxVectorSequences == b.nMaxVectorSequences && a.bInternalMatches == b.bInternalMatches &&
           a.nDistance5 == b.nDistance5 && a.nDistance3 == b.nDistance3 && a.vectorFiles == b.vectorFiles;
}

const char* CAnalysisParameters::GetQTrimStringencyName(int level)
{
    return level < 0 || level > 4 ? "" : StringencyLevels[level].name;
}

int CAnalysisParameters::GetQTrimStringencyLevel(double error)
{
    int level = 0;
    while (level < 4 && StringencyLevels[level].error > error)
        ++level;
    return level;
}

double CAnalysisParameters::GetQTrimErrFromStringencyLevel(int level)
{
    return level < 0 || level > 4 ? DefaultStringencyError : StringencyLevels[level].error;
}

Archive& operator<<(Archive& archive, const CAnalysisParameters& parameters)
{
    const AnalysisDetailSettings& details = parameters.details;
    const CVazVersionID& version = parameters.versionID;
    archive << eSEQANALPARAMS_VERSION << parameters.dAnalysisStart << parameters.dAnalysisStop << int32_t{0}
            << int32_t{0} << parameters.dDetectionThreshold << parameters.dNThreshold;
    const_cast<CTestParameters&>(parameters.testParameters).Serialize(archive);
    archive << std::string_view(version.GetObName()) << std::string_view(version.GetProductName())
            << std::string_view(version.GetSpecialBuild());
    WriteTime(archive, version.GetFileTime());
    archive << version.GetVersionHigh() << version.GetVersionLow()
            << std::string_view(parameters.colorCalibID.GetObName())
            << std::string_view(parameters.mobilityCalibID.GetObName()) << parameters.bPerformAlignment
            << parameters.bComputeNewColorCalib << parameters.bUseFinalColorAsInitial
            << parameters.bComputeNewMobilityCalib << parameters.bUseFinalMobilityAsInitial << parameters.bPCRProduct
            << details.dStartThreshold << details.dStartDelay << details.dStartSignalToNoise
            << details.dStartMinDuration << parameters.bPrePeakReduction << details.bDetectHeterozygotes
            << details.dHetPeakSpacing << details.dHetHeightRatio << details.dHetSensitivity << details.nHetRangeFrom
            << details.nHetRangeTo << details.nHetStopBeforeLast << parameters.alignment << parameters.bShorterThan200
            << parameters.bUseDefaultMobilityCalib << details.bQualityTrimming << details.bTrim5 << details.bTrim3
            << details.dTrimStringency << details.bSequenceTrimming << details.nMinSubstringLength
            << details.nMaxVectorSequences << details.nDistance5;
    recordfields::WriteStringList(archive, details.vectorFiles);
    archive << details.bInternalMatches << details.nDistance3;
    return archive;
}

bool ReadAnalysisParameters(Archive& archive, CAnalysisParameters& parameters)
{
    int32_t version = 0;
    archive >> version;
    parameters.details.SetStartOfDataDefaults();
    if (!IsKnownVersion(version))
        return false;
    CAnalysisParameters read;
    ReadRecord(archive, version, read);
    parameters = std::move(read);
    return true;
}

Archive& operator>>(Archive& archive, CAnalysisParameters& parameters)
{
    ReadAnalysisParameters(archive, parameters);
    return archive;
}

namespace {

constexpr long SetConversionFailed = -30943;
constexpr long BlobConversionFailed = -30944;
constexpr std::size_t LabNameLength = 24;

void CopyText(char* field, std::size_t size, const std::string& text)
{
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

long PutAnalysisParametersIntoStructure(const CAnalysisParameters& parameters, const char* name, SEQRESULT& result)
{
    const std::string setName = name == nullptr || *name == '\0' ? std::string("Unknown") : std::string(name);
    CopyText(result.ParameterSetName, LabNameLength + 1, setName);
    std::string version;
    parameters.versionID.GetVersionString(version, FALSE);
    const CVazVersionID& id = parameters.versionID;
    CopyText(result.AlgoPlatform, sizeof result.AlgoPlatform,
             id.GetObName() + "." + id.GetProductName() + "." + version);
    CopyText(result.AlgoVersion, sizeof result.AlgoVersion, version);
    result.Despike = parameters.testParameters.useDespike;
    result.ManualStartTime = static_cast<float>(parameters.dAnalysisStart);
    result.ManualStopTime = static_cast<float>(parameters.dAnalysisStop);
    result.ColSep = 1;
    result.ResolutionMetrics = parameters.testParameters.computeResolution;
    result.NoCallThreshold = static_cast<float>(parameters.dNThreshold);
    return 0;
}

long PutBlobAnalysisParametersIntoStructure(const GBLOB& blob, SEQRESULT& result)
{
    try {
        CMemArchive archive(Archive::load);
        archive.SetData(blob.pData, blob.nLength);
        CAnalysisParameters parameters;
        std::string name;
        if (blob.nLength == 0 || !ReadAnalysisParameters(archive, parameters))
            return BlobConversionFailed;
        archive >> name;
        return PutAnalysisParametersIntoStructure(parameters, name.c_str(), result);
    } catch (const platform::ArchiveException& error) {
        if (error.GetCause() == platform::ArchiveException::endOfFile)
            platform::CurrentPrompter().MessageBox("Analysis Parameters object out of date; cannot migrate!", "",
                                                   MB_OK | MB_ICONEXCLAMATION);
        return BlobConversionFailed;
    }
}
