#include "sequencing/method/AnalysisDef.h"

#include <gtest/gtest.h>

namespace {

TEST(AnalysisDef, DefaultsAskForAnalysisEverywhereAndExportNowhere)
{
    const CAnalysisDef definition;
    for (int entry = 0; entry < CAnalysisDef::Entries; ++entry) {
        EXPECT_TRUE(definition.IsAnalysisRequired(entry));
        EXPECT_FALSE(definition.IsExportRequired(entry));
    }
    EXPECT_TRUE(definition.IsAnalysisRequired(4095));
    EXPECT_FALSE(definition.IsExportRequired(4095));
    EXPECT_FALSE(definition.IsAnalysisRequired(129));
    EXPECT_FALSE(definition.IsAnalysisRequired(-1));
    EXPECT_FALSE(definition.IsExportRequired(129));
}

TEST(AnalysisDef, QueriesAndComparisons)
{
    CAnalysisDef definition;
    definition.m_secondAnalysis.fill(0);
    definition.m_analysis.fill(0);
    EXPECT_FALSE(definition.IsAnalysisRequired(4095));
    definition.m_secondAnalysis[77] = 1;
    EXPECT_TRUE(definition.IsAnalysisRequired(4095));
    EXPECT_TRUE(definition.IsAnalysisRequired(77));
    EXPECT_FALSE(definition.IsAnalysisRequired(76));
    definition.m_export[40] = 5;
    definition.m_export[90] = 7;
    EXPECT_EQ(definition.IsExportRequired(4095), 5);
    EXPECT_EQ(definition.IsExportRequired(90), 7);

    CAnalysisDef copy(definition);
    EXPECT_TRUE(copy == definition);
    copy.m_export[128] = 1;
    EXPECT_TRUE(copy != definition);

    CAnalysisDef exported;
    exported.SetDefaultValues(TRUE);
    EXPECT_TRUE(exported.IsExportRequired(4095));
    EXPECT_EQ(exported.m_analysis[0], 1);
}

} // namespace
