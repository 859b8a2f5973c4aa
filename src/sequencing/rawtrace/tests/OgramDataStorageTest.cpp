// The trace row and the data-set rows on a main database of each engine.
#include "sequencing/rawtrace/OgramDataStorage.h"

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "inc/ErrorReport.h"
#include "sequencing/rawtrace/AnalysedDataContainer.h"
#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/tests/TraceTestSupport.h"

namespace {

using rawtracetest::UsedBytes;

class OgramDataStorageTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    void SetUp() override
    {
        MainDatabaseConnectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        key_ = CDbObjectMgr(connection_.get()).CreateHeader("Capillary 3", 10001, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(key_, 0);
    }

    // A generated run of capillary 3 with a second, extended data set.
    void Generate(CComOgramData& ogram)
    {
        CImpDataStoreVaz store(&ogram);
        GenerateVazRun(store, 3);
        store.SetDataSet(2.0, WYN_DATACOLLECTION_EXTENDED, 1300.0);
        std::vector<VAZ_SAMPLEDATA> extended(30);
        for (auto& record : extended)
            record.Status = VazStatusExtended;
        store.AddData(extended.data(), 30);
        ogram.SetPackedScaleFactor(0x2003);
        ogram.SetChannelNumber(3);
    }

    void Save(CComOgramData& ogram, const std::string& method)
    {
        const LONG saved = storecore::SaveAsOneTransaction(*connection_, [&](DbConnection& db) -> LONG {
            COgramDataStorage storage(&ogram);
            storage.save_OGramData(&db, key_, method);
            storage.save_DataSetDefs(&db, key_);
            return 1;
        });
        ASSERT_EQ(saved, 1);
    }

    void Load(CComOgramData& ogram, WORD defaultPackedScale = 4)
    {
        COgramDataStorage storage(&ogram);
        storage.load_OGramData(connection_.get(), key_, defaultPackedScale);
        storage.load_DataSetDefs(connection_.get(), key_);
    }

    std::string Count(const std::string& table)
    {
        return Rows("SELECT COUNT(*) FROM " + table + " WHERE nIdfObHeader = " + std::to_string(key_)).at(0);
    }

    LONG key_ = 0;
};

TEST_P(OgramDataStorageTest, ATraceComesBackRecordForRecordInEveryStoredForm)
{
    for (const char* method : {"LZSS", "DebugFull", ""}) {
        CComOgramData saved;
        Generate(saved);
        Save(saved, method);
        EXPECT_EQ(Count("tblOgramData"), "1");

        CComOgramData loaded;
        Load(loaded);
        EXPECT_EQ(loaded.GetRawDataType(), RAWDATATYPE_VAZ) << method;
        EXPECT_EQ(UsedBytes(loaded), UsedBytes(saved)) << method;
        EXPECT_EQ(loaded.GetContainer()->GetNumberOfRecords(), 2431);
        EXPECT_EQ(loaded.GetPackedScaleFactor(), 0x2003);
        EXPECT_EQ(loaded.GetChannelNumber(), 3);
        EXPECT_EQ(loaded.GetTotalPoints(), saved.GetTotalPoints());
        EXPECT_EQ(loaded.GetRunStartTime(), saved.GetRunStartTime());
        EXPECT_EQ(loaded.GetRunStopTime(), saved.GetRunStopTime());
        EXPECT_EQ(loaded.GetSamplingRate(), saved.GetSamplingRate());
        ASSERT_EQ(loaded.GetDataSets().GetSize(), 2);
        for (LONG i = 0; i < 2; ++i)
            EXPECT_EQ(*loaded.GetDataSets().GetAt(i), *saved.GetDataSets().GetAt(i)) << method << " set " << i;
    }
}

TEST_P(OgramDataStorageTest, SavingAShorterListLeavesNoRowsOfTheLongerOne)
{
    CComOgramData ogram;
    Generate(ogram);
    Save(ogram, "LZSS");
    EXPECT_EQ(Count("tblDataSetDef"), "2");
    ogram.ClearData(FALSE);
    Save(ogram, "LZSS");
    Save(ogram, "LZSS");
    EXPECT_EQ(Count("tblDataSetDef"), "1");
    EXPECT_EQ(Count("tblOgramData"), "1");
}

TEST_P(OgramDataStorageTest, OlderRowsWithoutAPackedScaleLoadWithTheDefault)
{
    CComOgramData ogram;
    Generate(ogram);
    Save(ogram, "LZSS");
    for (const auto& [high, expected] : std::vector<std::pair<LONG, WORD>>{{0, 4}, {1, 4}, {32001, 4}, {0x1006, 0x1005}}) {
        Sql("UPDATE tblOgramData SET nRawDataType = " + std::to_string((high << 16) | RAWDATATYPE_VAZ));
        CComOgramData loaded;
        Load(loaded);
        EXPECT_EQ(loaded.GetPackedScaleFactor(), expected) << high;
    }
}

TEST_P(OgramDataStorageTest, ADamagedTraceFailsTheLoadAndLeavesTheTraceAsItWas)
{
    CComOgramData ogram;
    Generate(ogram);
    Save(ogram, "DebugFull");
    Sql("UPDATE tblOgramData SET compressionType = 'DebugFull:99999999'");
    CComOgramData loaded;
    Generate(loaded);
    const std::vector<BYTE> before = UsedBytes(loaded);
    COgramDataStorage storage(&loaded);
    YxErr.Flush();
    EXPECT_THROW(storage.load_OGramData(connection_.get(), key_, 4), YxeException);
    YxErr.Flush();
    EXPECT_EQ(UsedBytes(loaded), before);

    EXPECT_THROW(storage.load_OGramData(connection_.get(), key_ + 1000, 4), YxeException);
    YxErr.Flush();
}

TEST_P(OgramDataStorageTest, AnalysedDataComeBackPacked)
{
    CComOgramData analysed;
    analysed.SetRawDataType(RAWDATATYPE_ANALYSED);
    analysed.AddNewDataSet(1.0, 0.0, 0);
    std::vector<EGRAMDATA> points;
    for (LONG i = 0; i < 3000; ++i)
        points.push_back({i, {100.0f + i % 800, 50.0f, float(i) / 3.0f, 900.0f - i % 800}});
    ASSERT_EQ(analysed.AppendPoints(points.data(), 3000), 0);
    Save(analysed, "LZSS");

    CComOgramData loaded;
    Load(loaded, 1);
    EXPECT_EQ(loaded.GetRawDataType(), RAWDATATYPE_ANALYSED);
    ASSERT_EQ(loaded.GetContainer()->GetNumberOfRecords(), 3000);
    for (LONG i = 0; i < 3000; i += 7)
        for (LONG dye = 0; dye < 4; ++dye)
            EXPECT_NEAR(loaded.GetContainer()->GetValue(i, dye), points[static_cast<std::size_t>(i)].dye[dye], 0.0101);
    EXPECT_EQ(*loaded.GetDataSets().GetAt(0), *analysed.GetDataSets().GetAt(0));
}

ON_EACH_ENGINE(OgramDataStorageTest);

} // namespace
