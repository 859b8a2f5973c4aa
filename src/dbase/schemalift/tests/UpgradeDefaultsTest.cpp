#include "dbase/schemalift/UpgradeDefaults.h"

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UpgradeTestDatabase.h"
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/SamplePropertySet.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/SamplePropertySet.h"

namespace {

using dbtest::PrivateDatabaseTest;

std::int64_t Utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return timegm(&parts);
}

CObjHeader LoadHeader(const std::vector<unsigned char>& bytes)
{
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    CObjHeader header;
    header.Serialize(archive);
    return header;
}

TEST(UpgradeDefaultsHeaderTest, MethodHeadersCarryTheirRevisionRecords)
{
    struct Case {
        const char* method;
        const char* system;
        std::int64_t created;
        std::int64_t edited;
        LONG editedFlag;
    };
    const Case cases[] = {
        {"DefaultShutdownMethod", "Default", Utc(1998, 4, 15, 19, 0, 0), Utc(1998, 4, 15, 19, 0, 0), 0},
        {"DefaultStartupMethod", "Default", Utc(1998, 4, 15, 19, 0, 0), Utc(1998, 4, 15, 19, 0, 0), 0},
        {"Frag-1", "System1", Utc(1999, 8, 8, 0, 14, 54), Utc(1999, 8, 12, 19, 28, 0), 1},
        {"Frag-2", "System1", Utc(1999, 8, 8, 0, 17, 32), Utc(1999, 8, 12, 19, 28, 26), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const CObjHeader header = LoadHeader(schemalift::DefaultMethodHeaderArchive(c.method));
        const CObjInfo* info = header.GetObjInfoPtr();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetEdited(), c.editedFlag);
        for (const CRevisionRecord* record : {&info->GetCreateRecord(), &info->GetEditRecord()}) {
            EXPECT_EQ(record->GetProjectName(), "Default");
            EXPECT_EQ(record->GetProjectNameCopy(), "Default");
            EXPECT_EQ(record->GetSystemName(), c.system);
        }
        EXPECT_EQ(info->GetCreateRecord().GetTime().GetTime(), c.created);
        EXPECT_EQ(info->GetEditRecord().GetTime().GetTime(), c.edited);
    }
    EXPECT_TRUE(schemalift::DefaultMethodHeaderArchive("VUV-1").empty());
}

class UpgradeDefaultsTest : public PrivateDatabaseTest {
protected:
    void SetUp() override
    {
        PrivateDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(schemalifttest::CreateNewestDatabase(database_->ConnectString()));
    }

    std::vector<std::int32_t> Methods(const char* name)
    {
        ObHeader header(*connection_);
        header.ClearFilter();
        header.SetstrObName(name);
        header.SetnIdfCOM_Type(3001);
        std::vector<std::int32_t> ids;
        for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
            ids.push_back(header.GetnIdObHeader());
        return ids;
    }
};
ON_EACH_ENGINE(UpgradeDefaultsTest);

TEST_P(UpgradeDefaultsTest, MethodsReplaceTheirNamesakesAndComeAnewOtherwise)
{
    ObHeader header(*connection_);
    for (auto [id, type, name] : {std::tuple{7, 3001, "Frag-1"}, {8, 1002, "DefaultStartupMethod"}}) {
        header.ClearRow();
        header.SetPrimaryKey(id);
        header.SetnIdfCOM_Type(type);
        header.SetstrObName(name);
        header.SetstrSubjectID("subject");
        ASSERT_EQ(header.AddNewRow(), DBERR_SUCCESS);
    }
    TimePgmEvent events(*connection_);
    events.ClearRow();
    events.SetPrimaryKey(7, 999);
    ASSERT_EQ(events.AddNewRow(), DBERR_SUCCESS);

    ASSERT_TRUE(schemalift::WriteDefaultMethods(*connection_));

    EXPECT_EQ(Methods("Frag-1"), std::vector<std::int32_t>{7});
    ASSERT_EQ(header.GetRow(7), DBERR_SUCCESS);
    EXPECT_STREQ(header.GetstrSubjectID(), "");
    EXPECT_STREQ(header.GetstrSubclassData(), "0");
    EXPECT_EQ(header.GetnIdfProjectCreated(), 1);
    EXPECT_NE(events.GetRow(7, 999), DBERR_SUCCESS);
    // The others take the next free ids, in the order of the methods.
    EXPECT_EQ(Methods("DefaultShutdownMethod"), std::vector<std::int32_t>{9});
    EXPECT_EQ(Methods("DefaultStartupMethod"), std::vector<std::int32_t>{10});
    ASSERT_EQ(header.GetRow(8), DBERR_SUCCESS);
    EXPECT_STREQ(header.GetstrSubjectID(), "subject");

    struct Row {
        const char* method;
        std::int32_t order;
        std::int32_t event;
        double duration, start, stop;
        const char* parameters;
    };
    const Row rows[] = {
        {"Frag-1", 210, 1, 2100, 30, 2130, "2 m_dValue=7.500000 m_bCollectData=1"},
        {"Frag-2", 210, 1, 2700, 30, 2730, "2 m_dValue=7.500000 m_bCollectData=1"},
        {"Frag-2", 240, 9, 10, 2730, 2740, "3 m_dPurgeVolume=400.000000 m_dPurgePressure=350.000000 m_nCycleCount=1"},
        {"Frag-2", 260, 16, 0, 2730, 2730, "3 m_dFillVolume=150.000000 m_dFillPressure=825.000000 m_nCycleCount=1"},
        {"DefaultShutdownMethod", 10, 4, 0, 6300, 6300, "3 m_dCapTemperature=35.000000 m_dWaitTime=0.0 m_bApplyTemp=1"},
        {"DefaultStartupMethod", 30, 16, 0, 6300, 6300, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + std::to_string(row.order));
        const std::vector<std::int32_t> ids = Methods(row.method);
        ASSERT_EQ(ids.size(), 1u);
        ASSERT_EQ(events.GetRow(ids.front(), row.order), DBERR_SUCCESS);
        EXPECT_EQ(events.GetEvent(), row.event);
        EXPECT_DOUBLE_EQ(events.GetDuration_m_Value(), row.duration);
        EXPECT_DOUBLE_EQ(events.GetdAbsoluteStart(), row.start);
        EXPECT_DOUBLE_EQ(events.GetdAbsoluteStop(), row.stop);
        EXPECT_STREQ(events.GetstrSubclassData(), row.parameters);
    }
}

TEST_P(UpgradeDefaultsTest, PropertySetsAreAddedWhereMissing)
{
    SamplePropertySet sets(*connection_);
    sets.ClearRow();
    sets.SetPrimaryKey("PCR");
    ASSERT_EQ(sets.AddNewRow(), DBERR_SUCCESS);

    ASSERT_TRUE(schemalift::AddDefaultSamplePropertySets(*connection_));

    ASSERT_EQ(sets.GetRow("PCR"), DBERR_SUCCESS);
    EXPECT_EQ(sets.GetblobDictionaryLength(), 0);
    ASSERT_EQ(sets.GetRow("Cloning"), DBERR_SUCCESS);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(sets.GetblobDictionaryLength()));
    sets.GetblobDictionary(bytes.data());
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    YxSamplePropertySet cloning;
    cloning.Serialize(archive);
    EXPECT_EQ(cloning.GetName(), "Cloning");
    ASSERT_EQ(cloning.GetCount(), 12u);
    std::string value;
    EXPECT_STREQ(cloning.GetAt(4, value), "Sequencing Chemistry");
    EXPECT_EQ(value, "Dye-Terminator, Cycle Sequencing");
    EXPECT_STREQ(cloning.GetAt(11, value), "Sample ID");
    EXPECT_EQ(value, "");
    EXPECT_EQ(sets.GetRow("FLP"), DBERR_SUCCESS);
}

TEST_P(UpgradeDefaultsTest, ObjectTypesAreExactlyTheDefaults)
{
    COM_type types(*connection_);
    types.ClearRow();
    types.SetPrimaryKey(424242);
    ASSERT_EQ(types.AddNewRow(), DBERR_SUCCESS);
    ASSERT_TRUE(schemalift::ReloadObjectTypes(*connection_));
    int count = 0;
    for (DBERR read = types.GetAllRows(0); read == DBERR_SUCCESS; read = types.GetNextRow())
        ++count;
    EXPECT_EQ(count, 18);
    ASSERT_EQ(types.GetRow(2003), DBERR_SUCCESS);
    EXPECT_STREQ(types.GetstrCommonName(), "OBJTYPE_ZazazizTimePgm");
}

} // namespace
