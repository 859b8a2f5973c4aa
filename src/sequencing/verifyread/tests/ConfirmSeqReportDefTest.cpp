#include "sequencing/verifyread/ConfirmSeqReportDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"
#include "sequencing/verifyread/VerifyreadModule.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* Section = "VazConfirmSeq_App";
const char* const Keys[] = {"PrintDlg_Header", "PrintDlg_Alignment", "PrintDlg_HistoryLog", "PrintDlg_Statistics",
                            "PrintDlg_Mutations"};

std::vector<std::string> StoredValues()
{
    std::vector<std::string> values;
    for (const char* key : Keys)
        values.push_back(CSystemManager().GetVAZSystemProfileString(Section, key, "missing"));
    return values;
}

void Store(const char* key, const char* value)
{
    CSystemManager().WriteVAZSystemProfileString(Section, key, value);
}

class ConfirmSeqReportDefTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : Keys)
            CSystemManager().WriteVAZSystemProfileString(Section, key, nullptr);
        ASSERT_EQ(StoredValues(), std::vector<std::string>(5, "missing"));
    }
};

TEST_F(ConfirmSeqReportDefTest, MissingKeysLoadAsChosenAndSaveAsOnes)
{
    CConfirmSeqResultReportDef settings;
    settings.bPrintAlignment = FALSE;
    settings.Load(Section);
    EXPECT_TRUE(settings.bPrintHeader && settings.bPrintAlignment && settings.bPrintHistoryLog &&
                settings.bPrintStatistics && settings.bPrintMutations);
    settings.Save(Section);
    EXPECT_EQ(StoredValues(), std::vector<std::string>(5, "1"));
}

TEST_F(ConfirmSeqReportDefTest, StoredValuesRoundTripAsOneOrZero)
{
    Store("PrintDlg_Header", "7");
    Store("PrintDlg_Alignment", "0");
    Store("PrintDlg_Mutations", "0");
    CConfirmSeqResultReportDef settings;
    settings.Load(Section);
    EXPECT_EQ(settings.bPrintHeader, TRUE);
    EXPECT_EQ(settings.bPrintAlignment, FALSE);
    EXPECT_EQ(settings.bPrintHistoryLog, TRUE);
    EXPECT_EQ(settings.bPrintStatistics, TRUE);
    EXPECT_EQ(settings.bPrintMutations, FALSE);
    settings.Save(Section);
    EXPECT_EQ(StoredValues(), (std::vector<std::string>{"1", "0", "1", "1", "0"}));

    CConfirmSeqResultReportDef copy(settings);
    EXPECT_EQ(copy.bPrintMutations, FALSE);
    copy.SetDefaultValues();
    EXPECT_EQ(copy.bPrintMutations, TRUE);
    EXPECT_EQ(copy.bPrintAlignment, TRUE);
}

TEST(ConfirmSeqResultOutputDefTest, CopiesClonesAndTheBaseAssignment)
{
    CConfirmSeqResultOutputDef definition;
    EXPECT_EQ(definition.m_option1, 1);
    EXPECT_EQ(definition.m_option2, 1);
    definition.m_option2 = 0;
    definition.bPrintAlignment = FALSE;
    definition.bPrintMutations = FALSE;

    CConfirmSeqResultOutputDef copy(definition);
    EXPECT_EQ(copy.m_option2, 0);
    EXPECT_EQ(copy.bPrintAlignment, FALSE);
    EXPECT_EQ(copy.bPrintMutations, FALSE);
    std::unique_ptr<CObjectOutputDef> clone(definition.CreateClone());
    auto* typed = dynamic_cast<CConfirmSeqResultOutputDef*>(clone.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->bPrintAlignment, FALSE);

    // Through the base only the header and data flags travel.
    CConfirmSeqResultOutputDef target;
    static_cast<CObjectOutputDef&>(target) = definition;
    EXPECT_EQ(target.m_option2, 0);
    EXPECT_EQ(target.bPrintAlignment, TRUE);

    // Resetting leaves the base flags.
    definition.SetDefaultValues();
    EXPECT_EQ(definition.bPrintAlignment, TRUE);
    EXPECT_EQ(definition.m_option2, 0);
}

TEST(ConfirmSeqResultOutputDefTest, GeneratedDefinitionsFollowTheSettings)
{
    auto* report = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
    TComSmartPtr<CImpConfirmSequenceOutputObject> held(report);
    struct Case {
        const char* name;
        BOOL CConfirmSeqResultReportDef::* off[5];
        LONG header;
        LONG data;
    };
    using R = CConfirmSeqResultReportDef;
    const Case cases[] = {
        {"all", {}, 1, 1},
        {"header only",
         {&R::bPrintAlignment, &R::bPrintHistoryLog, &R::bPrintStatistics, &R::bPrintMutations},
         1, 0},
        {"history log only",
         {&R::bPrintHeader, &R::bPrintAlignment, &R::bPrintStatistics, &R::bPrintMutations},
         0, 1},
        {"nothing",
         {&R::bPrintHeader, &R::bPrintAlignment, &R::bPrintHistoryLog, &R::bPrintStatistics, &R::bPrintMutations},
         0, 0},
    };
    for (const Case& test : cases) {
        CConfirmSeqResultReportDef settings;
        for (auto flag : test.off)
            if (flag != nullptr)
                settings.*flag = FALSE;
        CConfirmSeqResultOutputDef definition;
        definition.bPrintAlignment = !settings.bPrintAlignment; // every flag is set from the settings
        EXPECT_TRUE(report->GenerateOutputDef(settings, definition));
        EXPECT_EQ(definition.m_option1, test.header) << test.name;
        EXPECT_EQ(definition.m_option2, test.data) << test.name;
        EXPECT_EQ(definition.bPrintAlignment, settings.bPrintAlignment) << test.name;
        EXPECT_EQ(definition.bPrintHistoryLog, settings.bPrintHistoryLog) << test.name;
        EXPECT_EQ(definition.bPrintStatistics, settings.bPrintStatistics) << test.name;
        EXPECT_EQ(definition.bPrintMutations, settings.bPrintMutations) << test.name;
    }
}

} // namespace
