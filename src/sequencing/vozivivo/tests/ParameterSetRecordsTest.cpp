// The analysis parameter set, its alignment parameters and engine test parameters: defaults,
// equality, stringency levels and every stored record version.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dbase/genstore/GenstoreData.h"
#include "platform/base/ArchiveException.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "sequencing/vozivivo/AnalysisParameters.h"
#include "sequencing/vozivivo/MobilityCalib.h"
#include "system/toolbelt/objects/InstrumentCalib.h"
#include "sequencing/vozivivo/tests/RecordBytes.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

// Fields 2 to 7 of the set's record.
void PutWindow(OldRecord& old, int32_t version)
{
    old.Put(version, 10.0, 2000.0, int32_t{0}, int32_t{0}, 0.3, 0.5);
}

// Fields 9 to 16: the software version and the calibration names.
void PutNames(OldRecord& old)
{
    old.Text("Old Analysis 1.0").Text("VAZ Old").Text("beta").Put(int32_t{86400}, DWORD{0x00010002}, DWORD{7});
    old.Text("ColorC").Text("MobilityM");
}

void PutInlineTestBlock(OldRecord& old)
{
    old.Put(int32_t{0}, int32_t{1}, int32_t{0}, int32_t{1}, int32_t{1}, int32_t{0}, int32_t{1});
    old.Put(int32_t{2}, int32_t{3}, int32_t{1}, 20.5, int32_t{1}, int32_t{1}, int32_t{0}, int32_t{1});
    old.Text("/var/log/old");
}

// Fields 2 to 35 of a version 900 or later record.
void PutUpToAlignment(OldRecord& old, int32_t version)
{
    PutWindow(old, version);
    CTestParameters test;
    test.maxAnalysisStep = 12;
    test.Serialize(old.archive);
    PutNames(old);
    old.Put(int32_t{1}, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{1}, int32_t{1});
    old.Put(0.35, 40.0, 6.0, 250.0, int32_t{1});
    old.Put(int32_t{1}, 0.6, 0.4, 0.2, int32_t{40}, int32_t{600}, int32_t{12});
    CAlignmentParameters alignment;
    alignment.nWordLength = 44;
    old.archive << alignment;
    old.Put(int32_t{1}, int32_t{1});
}

CAnalysisParameters Read(OldRecord& old)
{
    Loading loading = old.Load();
    CAnalysisParameters read;
    EXPECT_TRUE(ReadAnalysisParameters(loading, read));
    EXPECT_EQ(loading.GetSizeOfDataRemaining(), 0U);
    return read;
}

} // namespace

TEST(AlignmentScores, DoubleToAScoreRoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        int score;
    };
    const Case cases[] = {
        {1.25, 13}, {-1.25, -13}, {0.04, 0}, {-0.05, -1}, {-4.0, -40}, {0.0, 0},
        // The sum |x| x 10 + 0.5 is what is cut, so a value just under a half rounds up when the
        // sum rounds to the next integer.
        {0.049999999999999996, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreMatrix::DoubleToAScore(c.value), c.score) << c.value;
    EXPECT_EQ(ScoreMatrix::AScoreToDouble(-25), -2.5);
}

TEST(AlignmentScores, DefaultScoreTable)
{
    const ScoreMatrix scores;
    const int A = 0, R = 4, Y = 5, N = 14;
    EXPECT_EQ(scores.nPairScore[A][A], 10);
    EXPECT_EQ(scores.nPairScore[A][R], 10);
    EXPECT_EQ(scores.nPairScore[R][Y], -20);
    for (int code = 0; code < 20; ++code)
        EXPECT_EQ(scores.nPairScore[N][code], 0);
    EXPECT_EQ(scores.nPairScore[15][A], -20);
}

TEST(QualityTrimming, StringencyLevels)
{
    struct Case {
        double error;
        int level;
    };
    const Case cases[] = {{0.05, 2}, {0.07, 0}, {0.1, 0}, {0.02, 4}, {0.055, 2}, {0.06, 1}, {0.03, 3},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CAnalysisParameters::GetQTrimStringencyLevel(c.error), c.level) << c.error;
    EXPECT_STREQ(CAnalysisParameters::GetQTrimStringencyName(2), "Medium");
    EXPECT_STREQ(CAnalysisParameters::GetQTrimStringencyName(5), "");
    EXPECT_STREQ(CAnalysisParameters::GetQTrimStringencyName(-1), "");
    EXPECT_EQ(CAnalysisParameters::GetQTrimErrFromStringencyLevel(7), 0.05);
    EXPECT_EQ(CAnalysisParameters::GetQTrimErrFromStringencyLevel(4), 0.01);
    EXPECT_EQ(CAnalysisParameters::GetNumQTrimStringencyLevels(), 5);
}

TEST(AlignmentParameters, DefaultRecordReadsBackAndCopiesAreDeep)
{
    CAlignmentParameters written;
    written.templateID.SetObName("pUC ref");
    written.templateID.SetObToken(17);
    written.seqTemplate.strSequence = "ACGT";
    written.scoreMatrix.nInsGapOpen = -15;
    written.details.vectorFiles = {"a.seq", "b.seq"};
    written.details.nDistance3 = 31;
    Loading loading(RecordOf(written));
    CAlignmentParameters read;
    read.scoreMatrix.bSeq1AtEnd = 1;
    ASSERT_TRUE(ReadAlignmentParameters(loading, read));
    EXPECT_EQ(read.templateID.GetObName(), "pUC ref");
    EXPECT_EQ(read.templateID.GetObToken(), 17);
    EXPECT_EQ(read.seqTemplate.strSequence, "ACGT");
    EXPECT_EQ(read.scoreMatrix.nInsGapOpen, -15);
    EXPECT_EQ(read.scoreMatrix.nInsGapExtend, -30);
    EXPECT_EQ(read.details.vectorFiles, written.details.vectorFiles);
    EXPECT_EQ(read.details.nDistance3, 31);
    EXPECT_EQ(read.scoreMatrix.bSeq1AtEnd, 0); // end markers are not stored
    EXPECT_EQ(std::memcmp(read.scoreMatrix.nPairScore, written.scoreMatrix.nPairScore,
                          sizeof read.scoreMatrix.nPairScore), 0);

    CAlignmentParameters copy(written);
    written.templateID.SetObName("changed");
    EXPECT_EQ(copy.templateID.GetObName(), "pUC ref");

    CAlignmentParameters longName;
    longName.SetTemplateFilename(std::string(300, 'p').c_str());
    EXPECT_EQ(longName.strTemplateFilename.size(), 259U);
}

TEST(AlignmentParameters, OlderVersions)
{
    const auto fields1To25 = [](OldRecord& old, int32_t version) {
        old.Put(version, int32_t{3});
        if (version < 700)
            old.Put(BYTE{0});
        else
            old.Text("ref.seq");
        old.Text("tmpl").Put(int32_t{5}).Text("ACGT").Text("src").Put(50.0).Text("note");
        old.Put(int32_t{1}, int32_t{0}, int32_t{20}, int32_t{-40}, int32_t{-30}, int32_t{-40}, int32_t{-30},
                int32_t{10}, int32_t{-20});
        for (int i = 0; i < 400; ++i)
            old.Put(int32_t{i % 7});
        old.Put(int32_t{10000}, int32_t{-20000}, int32_t{100}, int32_t{0}, int32_t{1}, int32_t{0});
        old.Put(0.3, 40.0, 6.0, 200.0);                                               // 26-29
        old.Put(int32_t{1}, 0.6, 0.4, 0.2, int32_t{40}, int32_t{500});               // 30-35
        old.Put(97.0, 3.0);                                                           // 36-37
    };
    {
        OldRecord old;
        fields1To25(old, 400);
        Loading loading = old.Load();
        CAlignmentParameters read;
        ASSERT_TRUE(ReadAlignmentParameters(loading, read));
        EXPECT_TRUE(read.strTemplateFilename.empty());
        EXPECT_EQ(read.nTemplateType, 3);
        EXPECT_EQ(read.scoreMatrix.nInsGapOpen, -10);
        EXPECT_EQ(read.scoreMatrix.nPairScore[1][2], 22 % 7);
        EXPECT_EQ(read.dCutoffAccuracyPct, 97.0);
        EXPECT_EQ(read.details.nHetRangeTo, 500);
        EXPECT_EQ(read.details.nHetStopBeforeLast, 10); // field 38 on: defaults
        EXPECT_EQ(read.bComputeQualityValues, 1);
        EXPECT_EQ(read.details.nDistance3, 25);
        EXPECT_EQ(loading.GetSizeOfDataRemaining(), 0U);
    }
    {
        OldRecord old;
        fields1To25(old, 702);
        old.Put(int32_t{8}, int32_t{0}, int32_t{3});                                  // 38-40
        old.Put(int32_t{1}, int32_t{1}, int32_t{0}, 0.03, int32_t{77});               // 41-44, ignored
        old.Put(int32_t{1}, 0.5, int32_t{6}, int32_t{3}, int32_t{40}, int32_t{1}).Text("v.seq");
        Loading loading = old.Load();
        CAlignmentParameters read;
        ASSERT_TRUE(ReadAlignmentParameters(loading, read));
        EXPECT_EQ(read.strTemplateFilename, "ref.seq");
        EXPECT_EQ(read.nMaxAnalysisStep, 3);
        EXPECT_EQ(read.details.dTrimStringency, 0.03);
        EXPECT_EQ(read.details.nMinSubstringLength, 6);
        EXPECT_EQ(read.details.nDistance5, 40);
        EXPECT_EQ(read.details.nDistance3, 40);
        EXPECT_EQ(read.details.vectorFiles, std::vector<std::string>{"v.seq"});
        EXPECT_EQ(loading.GetSizeOfDataRemaining(), 0U);
    }
    {
        OldRecord old;
        old.Put(int32_t{650}, int32_t{1});
        Loading loading = old.Load();
        CAlignmentParameters read;
        read.nWordLength = 55;
        EXPECT_FALSE(ReadAlignmentParameters(loading, read));
        EXPECT_EQ(read.nWordLength, 55);
        EXPECT_EQ(loading.GetSizeOfDataRemaining(), 4U);
    }
}

TEST(TestParameters, ArchiveFormats)
{
    CTestParameters written;
    written.maxAnalysisStep = 9;
    written.computeQualityValues = 0;
    written.targetVoltage = 12.5F;
    written.SetLogDirectory("/tmp/testlog");
    const auto old = [](int32_t format) {
        OldRecord record;
        record.Put(format, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{0}, int32_t{1}, int32_t{0});
        record.Put(int32_t{0}, int32_t{0}, int32_t{0}, int32_t{1});
        for (int i = 0; i < 8; ++i)
            record.Put(int32_t{3 - i % 4});
        record.Put(int32_t{2}, 30.0, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{1});
        if (format >= 8002 && format < 8400)
            record.Put(int32_t{99});
        if (format >= 8002)
            record.Put(int32_t{14});
        char directory[260] = "/logs";
        record.archive.Write(directory, sizeof directory);
        if (format >= 8300)
            record.Put(50.0F, 10.0F, 300.0F, int32_t{1});
        return record.Bytes();
    };
    struct Case {
        int32_t format;
        int32_t maxStep;
        float voltage;
        int32_t computeQualityValues; // the stored word is 0; formats before 8200 did not have it
    };
    for (const Case c : {Case{8001, 0, 4.0F, 1}, Case{8100, 14, 4.0F, 1}, Case{8400, 14, 10.0F, 0}}) {
        Loading archive(old(c.format));
        CTestParameters read;
        read.targetVoltage = 4.0F;
        read.Serialize(archive);
        EXPECT_EQ(read.computeQualityValues, c.computeQualityValues) << c.format;
        EXPECT_EQ(read.maxAnalysisStep, c.maxStep) << c.format;
        EXPECT_EQ(read.targetVoltage, c.voltage) << c.format; // run conditions only from 8300 on
        EXPECT_EQ(read.deechoChannelCount, 2);
        EXPECT_EQ(read.deadTime, 30.0);
        EXPECT_EQ(read.GetLogDirectory(), "/logs");
        EXPECT_EQ(archive.GetSizeOfDataRemaining(), 0U) << c.format;
    }

    OldRecord roundTrip;
    written.Serialize(roundTrip.archive);
    Loading archive = roundTrip.Load();
    CTestParameters read;
    read.Serialize(archive);
    EXPECT_EQ(read.maxAnalysisStep, 9);
    EXPECT_EQ(read.computeQualityValues, 0);
    EXPECT_EQ(read.targetVoltage, 12.5F);
    EXPECT_EQ(read.GetLogDirectory(), "/tmp/testlog");

    // A log directory without its terminator is refused, and the object keeps what it held.
    OldRecord unterminated;
    unterminated.Put(int32_t{8400});
    for (int i = 0; i < 19; ++i)
        unterminated.Put(int32_t{0});
    unterminated.Put(1.0, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0});
    const std::string full(260, 'd');
    unterminated.archive.Write(full.data(), full.size());
    unterminated.Put(1.0F, 1.0F, 1.0F, int32_t{0});
    Loading refused = unterminated.Load();
    EXPECT_THROW(read.Serialize(refused), platform::ArchiveException);
    EXPECT_EQ(read.GetLogDirectory(), "/tmp/testlog");
}

TEST(TestParameters, SetTestParametersOverridesChannelsAndDeadTime)
{
    struct Case {
        std::vector<int32_t> channels;
        int32_t count;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {{2, 7, 0}, 3, {2, 0}},
        {{3, 2, 1, 0, 1, 1, 1, 1}, 9, {3, 2, 1, 0}},
        {{1, 2}, -1, {}},
    };
    for (const Case& c : cases) {
        CTestParameters test;
        std::copy(c.channels.begin(), c.channels.end(), test.deechoChannels);
        test.deechoChannelCount = c.count;
        test.deadTime = 21.0;
        CInstrumentCalib instrument;
        CAnalysisParameters analysis;
        CColorCalib color;
        CMobilityCalib mobility;
        test.SetTestParameters(*static_cast<CFactoryParameters*>(nullptr), instrument, analysis, color, mobility);
        EXPECT_EQ(mobility.deechoChannels, c.expected) << c.count;
        EXPECT_EQ(instrument.deadtime.deadTime, 21.0);
    }
}

TEST(AnalysisParameters, DefaultSetReadsBackEqual)
{
    const CAnalysisParameters written;
    EXPECT_EQ(written.testParameters.deadTime, 15.75);
    Loading loading(RecordOf(written));
    CAnalysisParameters read;
    read.dNThreshold = 0.9;
    read.colorCalibID.SetObName("other");
    ASSERT_TRUE(ReadAnalysisParameters(loading, read));
    EXPECT_EQ(loading.GetSizeOfDataRemaining(), 0U);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.colorCalibID.GetObName(), "DefaultColorCalibration");
    EXPECT_EQ(read.mobilityCalibID.GetObName(), "DefaultMobilityCalibration");
    EXPECT_EQ(read.versionID.GetObName(), written.versionID.GetObName());
    EXPECT_EQ(read.versionID.GetVersionHigh(), written.versionID.GetVersionHigh());
    EXPECT_EQ(read.versionID.GetProductName(), written.versionID.GetProductName());
}

TEST(AnalysisParameters, EqualityLeavesOutNamesAlignmentAndSwitches)
{
    const CAnalysisParameters base;
    CAnalysisParameters other;
    other.colorCalibID.SetObName("C");
    other.bPerformAlignment = 1;
    other.alignment.nWordLength = 12;
    other.bComputeNewMobilityCalib = 0;
    EXPECT_TRUE(other == base);

    CAnalysisParameters first;
    CAnalysisParameters second;
    first.details.vectorFiles = {"a", "b"};
    second.details.vectorFiles = {"b", "a"};
    EXPECT_TRUE(first != second);
    second.details.vectorFiles = {"a", "B"};
    EXPECT_TRUE(first != second);
    second.details.vectorFiles = {"a", "b"};
    second.details.nDistance3 = 24;
    EXPECT_TRUE(first != second);
}

TEST(AnalysisParameters, Version1HoldsTheWindowAndThresholdsOnly)
{
    OldRecord old;
    old.Put(int32_t{1}, 10.0, 2000.0, 0.3, 0.5);
    const CAnalysisParameters read = Read(old);
    EXPECT_EQ(read.dAnalysisStart, 10.0);
    EXPECT_EQ(read.dAnalysisStop, 2000.0);
    EXPECT_EQ(read.dDetectionThreshold, 0.3);
    EXPECT_EQ(read.dNThreshold, 0.5);
    EXPECT_EQ(read.versionID.GetObName(), CAnalysisParameters::DefaultVersionID().GetObName());
    EXPECT_EQ(read.colorCalibID.GetObName(), "DefaultColorCalibration");
}

TEST(AnalysisParameters, Version400ResetsTheCalibrationSwitchesAnd401KeepsThem)
{
    for (const int32_t version : {400, 401}) {
        OldRecord old;
        PutWindow(old, version);
        PutInlineTestBlock(old);
        PutNames(old);
        old.Put(int32_t{1}, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{1});
        const CAnalysisParameters read = Read(old);
        EXPECT_EQ(read.bComputeNewColorCalib, version == 400 ? 1 : 0);
        EXPECT_EQ(read.bUseFinalColorAsInitial, version == 400 ? 0 : 1);
        EXPECT_EQ(read.bComputeNewMobilityCalib, version == 400 ? 1 : 0);
        EXPECT_EQ(read.bUseFinalMobilityAsInitial, version == 400 ? 0 : 1);
        EXPECT_EQ(read.bPerformAlignment, 1);
        EXPECT_EQ(read.testParameters.deechoChannelCount, 2);
        EXPECT_EQ(read.testParameters.deechoChannels[1], 1);
        EXPECT_EQ(read.testParameters.deadTime, 20.5);
        EXPECT_EQ(read.testParameters.dumpPeaks, 1);
        EXPECT_EQ(read.testParameters.GetLogDirectory(), "/var/log/old");
        EXPECT_EQ(read.versionID.GetObName(), "Old Analysis 1.0");
        EXPECT_EQ(read.versionID.GetSpecialBuild(), "beta");
        EXPECT_EQ(read.versionID.GetFileTime().GetTime(), 86400);
        EXPECT_EQ(read.versionID.GetVersionLow(), 7U);
        EXPECT_EQ(read.colorCalibID.GetObName(), "ColorC");
        EXPECT_EQ(read.mobilityCalibID.GetObName(), "MobilityM");
    }
}

TEST(AnalysisParameters, Version904SharesOneDistanceAnd908KeepsTwo)
{
    OldRecord v904;
    PutUpToAlignment(v904, 904);
    v904.Put(int32_t{1}, int32_t{1}, int32_t{0}, 0.03, int32_t{5});
    v904.Put(int32_t{1}, 0.25, int32_t{7}, int32_t{3}, int32_t{30});
    v904.archive.WriteCount(1);
    v904.Text("vector.seq");
    const CAnalysisParameters read904 = Read(v904);
    EXPECT_EQ(read904.details.nDistance5, 30);
    EXPECT_EQ(read904.details.nDistance3, 30);
    EXPECT_EQ(read904.details.nMinSubstringLength, 7);
    EXPECT_EQ(read904.details.vectorFiles, std::vector<std::string>{"vector.seq"});
    EXPECT_EQ(read904.details.bInternalMatches, 0);
    EXPECT_EQ(read904.alignment.nWordLength, 44);
    EXPECT_EQ(read904.testParameters.maxAnalysisStep, 12);
    EXPECT_EQ(read904.details.dStartThreshold, 0.35);
    EXPECT_EQ(read904.details.nHetStopBeforeLast, 12);
    EXPECT_EQ(read904.bShorterThan200, 1);
    EXPECT_EQ(read904.bPrePeakReduction, 1);

    OldRecord v908;
    PutUpToAlignment(v908, 908);
    v908.Put(int32_t{1}, int32_t{1}, int32_t{0}, 0.03);
    v908.Put(int32_t{1}, int32_t{7}, int32_t{3}, int32_t{30});
    v908.archive.WriteCount(0);
    v908.Put(int32_t{1}, int32_t{44});
    const CAnalysisParameters read908 = Read(v908);
    EXPECT_EQ(read908.details.nDistance5, 30);
    EXPECT_EQ(read908.details.nDistance3, 44);
    EXPECT_EQ(read908.details.bInternalMatches, 1);
}

TEST(AnalysisParameters, UnknownVersionChangesOnlyTheStartOfDataValues)
{
    OldRecord old;
    old.Put(int32_t{650}, 1.0, 2.0);
    Loading loading = old.Load();
    CAnalysisParameters read;
    read.dNThreshold = 0.9;
    read.details.dStartDelay = 99.0;
    read.details.nDistance5 = 3;
    EXPECT_FALSE(ReadAnalysisParameters(loading, read));
    EXPECT_EQ(read.details.dStartDelay, 45.0);
    EXPECT_EQ(read.dNThreshold, 0.9);
    EXPECT_EQ(read.details.nDistance5, 3);
    EXPECT_EQ(loading.GetSizeOfDataRemaining(), 16U);
}

TEST(AnalysisParameters, DamagedRecordsAreRefusedAndLeaveTheSet)
{
    const CAnalysisParameters written;
    const std::vector<BYTE> bytes = RecordOf(written);
    // Ended early, anywhere.
    for (const std::size_t cut : {std::size_t{20}, std::size_t{400}, bytes.size() - 1}) {
        Loading loading(bytes, cut);
        CAnalysisParameters read;
        read.dNThreshold = 0.9;
        EXPECT_THROW(ReadAnalysisParameters(loading, read), platform::ArchiveException) << cut;
        EXPECT_EQ(read.dNThreshold, 0.9);
    }
    // A product name longer than its 49-character field.
    OldRecord longName;
    PutWindow(longName, 300);
    PutInlineTestBlock(longName);
    longName.Text("Old").Text(std::string(50, 'p'));
    Loading loading = longName.Load();
    CAnalysisParameters read;
    try {
        ReadAnalysisParameters(loading, read);
        ADD_FAILURE() << "an overlong product name was read";
    } catch (const platform::ArchiveException& error) {
        EXPECT_EQ(error.GetCause(), platform::ArchiveException::badSchema);
    }
    // Nine de-echo channels in the inline test block.
    OldRecord channels;
    PutWindow(channels, 200);
    channels.Put(int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{9});
    for (int i = 0; i < 9; ++i)
        channels.Put(int32_t{0});
    Loading nine = channels.Load();
    EXPECT_THROW(ReadAnalysisParameters(nine, read), platform::ArchiveException);
}

TEST(AnalysisParameters, LaboratoryRecordGetsTheSetAndItsName)
{
    CAnalysisParameters set;
    set.dAnalysisStart = 12.5;
    set.dNThreshold = 0.75;
    set.testParameters.computeResolution = 1;
    set.versionID.SetObName("Analysis");
    set.versionID.SetProductName("VAZ");
    set.versionID.SetVersionHigh(0x00020003);
    set.versionID.SetVersionLow(41);
    set.versionID.SetSpecialBuild("");
    OldRecord blob;
    blob.archive << set;
    blob.Text(std::string(30, 'n'));
    const std::vector<BYTE> bytes = blob.Bytes();

    SEQRESULT result;
    ASSERT_EQ(PutBlobAnalysisParametersIntoStructure(GBLOB{bytes.data(), static_cast<DWORD>(bytes.size())}, result), 0);
    EXPECT_EQ(std::string(result.ParameterSetName), std::string(24, 'n'));
    EXPECT_EQ(std::string(result.AlgoVersion), "2.3.41 ");
    EXPECT_EQ(std::string(result.AlgoPlatform), "Analysis.VAZ.2.3.41 ");
    EXPECT_EQ(result.ManualStartTime, 12.5F);
    EXPECT_EQ(result.NoCallThreshold, 0.75F);
    EXPECT_EQ(result.ResolutionMetrics, 1);
    EXPECT_EQ(result.Despike, 1);
    EXPECT_EQ(result.ColSep, 1);

    EXPECT_EQ(PutAnalysisParametersIntoStructure(set, "", result), 0);
    EXPECT_STREQ(result.ParameterSetName, "Unknown");

    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    prompter.ExpectMessageBox("Analysis Parameters object out of date; cannot migrate!", IDOK);
    EXPECT_EQ(PutBlobAnalysisParametersIntoStructure(GBLOB{bytes.data(), 100}, result), -30944);
    // A record of an unknown version cannot be converted either; there is nothing to migrate.
    const BYTE unknown[] = {0x8A, 0x02, 0, 0};
    EXPECT_EQ(PutBlobAnalysisParametersIntoStructure(GBLOB{unknown, sizeof unknown}, result), -30944);
}
