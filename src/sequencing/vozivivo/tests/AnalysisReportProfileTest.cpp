// The report settings of an analysis result in the system profile.
#include "sequencing/vozivivo/AnalysisReportProfile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "inc/AnalysisResultReportDef.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* Section = "ReportTest";

// Runs the tests of this file once in the C locale and once in a locale with a decimal comma.
class AnalysisReportProfileTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_ALL, GetParam()) == nullptr)
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    static void Write(const char* key, const char* value)
    {
        ASSERT_TRUE(CSystemManager().WriteVAZSystemProfileString(Section, key, value));
    }
};

TEST_P(AnalysisReportProfileTest, AnEmptySectionGivesTheLoadDefaults)
{
    CAnalysisResultReportDef fresh;
    EXPECT_EQ(fresh.m_nApplyTrimming, 1);
    EXPECT_EQ(fresh.m_dBasesPerPane, 999.9);
    CAnalysisResultReportDef loaded;
    LoadAnalysisResultReportDef(loaded, "EmptyReportSection");
    EXPECT_EQ(loaded.m_nPanesPerPage, 4);
    EXPECT_EQ(loaded.m_dBasesPerPane, 250.0);
    EXPECT_EQ(loaded.m_nAutoscaleY, 1);
    EXPECT_EQ(loaded.m_dMinY, 0.0);
    EXPECT_EQ(loaded.m_dMaxY, 1.0);
    EXPECT_EQ(loaded.m_nHeader, 1);
    EXPECT_EQ(loaded.m_nElectropherograms, 1);
    EXPECT_EQ(loaded.m_nBaseSequence, 1);
    EXPECT_EQ(loaded.m_nAnalysisParameters, 0);
    EXPECT_EQ(loaded.m_nApplyTrimming, 0);
}

TEST_P(AnalysisReportProfileTest, GarbageLoadsAsTheDefaultsOrNormalisedSwitches)
{
    for (const char* bases : {"-5", "abc", ""}) {
        Write("PrintDlg_ElectroBasesPerPage", bases);
        Write("PrintDlg_Header", "7");
        Write("PrintDlg_TrimmingLog", "abc");
        Write("PrintDlg_AnalMaxY", "2.5");
        CAnalysisResultReportDef loaded;
        LoadAnalysisResultReportDef(loaded, Section);
        EXPECT_EQ(loaded.m_dBasesPerPane, 250.0) << bases;
        EXPECT_EQ(loaded.m_nHeader, 1);
        EXPECT_EQ(loaded.m_nTrimmingLog, 0);
        EXPECT_EQ(loaded.m_dMaxY, 2.5);
    }
}

TEST_P(AnalysisReportProfileTest, SavedSettingsLoadBack)
{
    CAnalysisResultReportDef saved;
    saved.m_dBasesPerPane = 123.25;
    saved.m_dMinY = -0.5;
    saved.m_nBaseGrouping = 10;
    saved.m_nAlignmentAccuracy = 1;
    saved.m_nElectropherograms = 0;
    SaveAnalysisResultReportDef(saved, "SavedReport");
    EXPECT_EQ(CSystemManager().GetVAZSystemProfileString("SavedReport", "PrintDlg_ElectroBasesPerPage", ""),
              "123.250000");
    CAnalysisResultReportDef loaded;
    LoadAnalysisResultReportDef(loaded, "SavedReport");
    EXPECT_EQ(loaded.m_dBasesPerPane, 123.25);
    EXPECT_EQ(loaded.m_dMinY, -0.5);
    EXPECT_EQ(loaded.m_nBaseGrouping, 10);
    EXPECT_EQ(loaded.m_nAlignmentAccuracy, 1);
    EXPECT_EQ(loaded.m_nElectropherograms, 0);
    EXPECT_EQ(loaded.m_nPanesPerPage, 1);

    // Clearing keeps what the export file dialog set.
    loaded.m_strExportPath = "/out";
    loaded.m_nExportType = 3;
    loaded.ClearAllValues();
    EXPECT_EQ(loaded.m_strExportPath, "/out");
    EXPECT_EQ(loaded.m_nExportType, 3);
    EXPECT_EQ(loaded.m_nHeader, 0);
    EXPECT_EQ(loaded.m_dBasesPerPane, 999.9);
}

INSTANTIATE_TEST_SUITE_P(Locales, AnalysisReportProfileTest, testing::Values("C", "de_DE.UTF-8"));

} // namespace
