// Objects of a laboratory day end to end through the object manager, on each engine: run methods
// saved by their storage class, sample data with its sequence results saved row by row in one
// transaction each; then found by name, type, barcode and query, listed, followed from child to
// parent and back, copied into a second database and deleted with everything that hangs on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "TestMethodStorage.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/BaseQuery.h"
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObRelationship.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SequenceResult.h"
#include "dbase/tablestore/TimePgmEvent1.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using storecoretest::Names;
using storecoretest::Sorted;

int Count(DbConnection& connection, const std::string& table, const std::string& column, LONG key)
{
    CDbLock lock(&connection);
    const auto rows =
        dbtest::Rows(connection, "SELECT COUNT(*) FROM " + table + " WHERE " + column + " = " + std::to_string(key));
    return rows.empty() ? -1 : std::stoi(rows.front());
}

// Sample data as its storage class writes it: header, sample data row, trace, data set and time
// program, in one transaction. Its key.
LONG StoreSampleData(DbConnection& db, const std::string& name, const std::string& barcode)
{
    CDbLock lock(&db);
    LONG key = 0;
    storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
        key = CDbObjectMgr(&connection).CreateHeader(name.c_str(), OBTYPE_SAMPLE_DATA, barcode.c_str(), nullptr,
                                                     CObSeqDbID::SampleDataSubclassText);
        SampleData data(connection);
        data.ClearRow();
        data.SetPrimaryKey(key);
        OgramData trace(connection);
        trace.ClearRow();
        trace.SetPrimaryKey(key);
        trace.SetnChannel(4);
        const unsigned char raw[] = {1, 2, 3, 4, 5, 6, 7, 8};
        DataSetDef dataSet(connection);
        dataSet.ClearRow();
        dataSet.SetPrimaryKey(1, key);
        TimePgmEvent1 program(connection);
        program.ClearRow();
        program.SetPrimaryKey(key, 0);
        return trace.SetblobRawData(raw, sizeof raw) == DBERR_SUCCESS && data.AddNewRow() == DBERR_SUCCESS &&
               trace.AddNewRow() == DBERR_SUCCESS && dataSet.AddNewRow() == DBERR_SUCCESS &&
               program.AddNewRow() == DBERR_SUCCESS;
    });
    return key;
}

// A sequence result of sample data: header with its parent link, result row and trace.
LONG StoreSequenceResult(DbConnection& db, const std::string& name, const CSampleDataID& parent)
{
    CDbLock lock(&db);
    LONG key = 0;
    storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
        const CDbObRelationship link(EREL_PARENT, parent);
        key = CDbObjectMgr(&connection).CreateHeader(name.c_str(), OBTYPE_SEQUENCE_RESULT, nullptr, nullptr, nullptr,
                                                     &link);
        SequenceResult result(connection);
        result.ClearRow();
        result.SetPrimaryKey(key);
        OgramData trace(connection);
        trace.ClearRow();
        trace.SetPrimaryKey(key);
        return result.AddNewRow() == DBERR_SUCCESS && trace.AddNewRow() == DBERR_SUCCESS;
    });
    return key;
}

// The day's database is the process's default; a second database of the same engine receives
// copies.
class ObjectStoreScenarioTest : public storecoretest::MainDatabaseTest {
protected:
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        other_.Make(OnPostgres(), std::string("archive_") + GetParam());
        if (HasFatalFailure())
            return;
        otherConnection_ = CStorekeeper().OpenDatabase(2, other_.Name().c_str(), otherId_, other_.IsDsn());
        ASSERT_NE(otherConnection_, nullptr);
        ASSERT_NE(otherId_, databaseId_);
    }

    void TearDown() override
    {
        if (otherId_ != 0)
            CStorekeeper().CloseDatabase(otherId_, 0, 0);
        MainDatabaseTest::TearDown();
    }

    template <class Id>
    Id Here(const char* name) const
    {
        Id id(name);
        id.SetDatabaseID(databaseId_);
        return id;
    }

    storecoretest::NamedMainDatabase other_;
    int otherId_ = 0;
    DbConnection* otherConnection_ = nullptr;
};

TEST_P(ObjectStoreScenarioTest, ObjectsLiveAndDieThroughTheObjectManager)
{
    // --- Stored ---
    auto method = persisttest::NewMethod("Long Run", databaseId_, {{2, 10.0, "inject"}, {1, 5400.0, "separate"}});
    ASSERT_EQ(method->Storage().Save(connection_), 1);
    auto shortMethod = persisttest::NewMethod("Short Run", databaseId_, {{1, 600.0, "separate"}});
    ASSERT_EQ(shortMethod->Storage().Save(connection_), 1);
    const LONG sampleKey = StoreSampleData(*connection_, "Plate7.A01", "BC-0007");
    const LONG otherSampleKey = StoreSampleData(*connection_, "Plate7.B01", "BC-0008");
    ASSERT_GT(sampleKey, 0);
    ASSERT_GT(otherSampleKey, 0);
    const auto sample = Here<CSampleDataID>("Plate7.A01");
    const LONG firstResultKey = StoreSequenceResult(*connection_, "Plate7.A01_seq1", sample);
    const LONG secondResultKey = StoreSequenceResult(*connection_, "Plate7.A01_seq2", sample);
    ASSERT_GT(firstResultKey, 0);
    ASSERT_GT(secondResultKey, 0);

    CDbBaseObjectMgr manager;
    ASSERT_EQ(manager.GetDatabaseID(), databaseId_);
    CObSeqIDList damaged;
    manager.GetBadObjectList(damaged);
    EXPECT_EQ(damaged.GetCount(), 0) << "every object was stored whole";

    // --- Found by name, type, barcode and query ---
    EXPECT_EQ(manager.FindObject(sample), sampleKey);
    EXPECT_EQ(manager.FindObject(Here<CSequenceResultID>("Plate7.A01_seq2")), secondResultKey);
    EXPECT_EQ(manager.FindObject(Here<CMethodID>("Long Run")), method->Storage().lastKey);
    EXPECT_EQ(manager.FindObject(Here<CMethodID>("Plate7.A01")), 0); // the name under another type

    CObSeqIDList list;
    manager.GetSelectionList(OBTYPE_METHOD, list, nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Long Run", "Short Run"}));
    manager.GetSelectionList(OBTYPE_SAMPLE_DATA, list, nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Plate7.A01", "Plate7.B01"}));

    manager.GetObjectIDList(list, OBTYPE_SAMPLE_DATA, "BC-0008", nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Plate7.B01"});
    manager.GetBarcodeObjIDList(list, OBTYPE_SAMPLE_DATA, nullptr);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Plate7.A01", "Plate7.B01"}));

    ASSERT_EQ(manager.SetProjectName(Here<CMethodID>("Long Run"), "Sequencing 2024", 1), 1);
    CBaseQuery query(OBTYPE_METHOD, 0);
    query.m_bUseProject = 1;
    query.m_strProjectName = "Sequencing 2024";
    manager.GetObjectIDList(list, query, 1);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Long Run"});
    CBaseQuery results(OBTYPE_SEQUENCE_RESULT, 0);
    manager.GetObjectIDList(list, results, 1);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Plate7.A01_seq1", "Plate7.A01_seq2"}));

    // --- Listed ---
    manager.GetProjectNameList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Default", "Sequencing 2024"}));
    std::string project;
    EXPECT_EQ(manager.GetProjectName(Here<CMethodID>("Long Run"), project), 1);
    EXPECT_EQ(project, "Sequencing 2024");
    CMethodID info = Here<CMethodID>("Short Run");
    EXPECT_EQ(manager.GetObjIDinfo(info), 1);
    EXPECT_EQ(info.GetObType(), OBTYPE_METHOD);
    EXPECT_EQ(info.GetDatabaseID(), databaseId_);

    // --- Related as parent and child ---
    CObSeqID parent;
    EXPECT_EQ(manager.FindParent(Here<CSequenceResultID>("Plate7.A01_seq1"), parent), sampleKey);
    EXPECT_EQ(parent.GetObName(), "Plate7.A01");
    EXPECT_EQ(parent.GetObType(), OBTYPE_SAMPLE_DATA);
    CObSeqIDList children;
    EXPECT_EQ(manager.GetChildIDList(children, sample, OBTYPE_SEQUENCE_RESULT), 2);
    EXPECT_EQ(Sorted(Names(children)), (std::vector<std::string>{"Plate7.A01_seq1", "Plate7.A01_seq2"}));
    EXPECT_EQ(manager.GetChildIDList(children, Here<CSampleDataID>("Plate7.B01"), OBTYPE_SEQUENCE_RESULT), 0);

    // --- Copied into the second database ---
    auto loaded = persisttest::NewMethod("Long Run", databaseId_, {});
    ASSERT_EQ(loaded->Storage().Load(connection_), 1);
    loaded->m_id.SetDatabaseID(otherId_);
    ASSERT_EQ(loaded->Storage().Save(otherConnection_), 1);
    CDbBaseObjectMgr archive(otherId_, nullptr);
    EXPECT_EQ(archive.GetDatabaseConnection(), otherConnection_);
    CMethodID copied("Long Run", otherId_);
    EXPECT_GT(archive.FindObject(copied), 0);
    auto reloaded = persisttest::NewMethod("Long Run", otherId_, {});
    ASSERT_EQ(reloaded->Storage().Load(otherConnection_), 1);
    EXPECT_EQ(reloaded->events, method->events);
    archive.GetSelectionList(OBTYPE_METHOD, list, nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Long Run"});

    // --- Deleted with the cascade ---
    EXPECT_EQ(manager.DeleteObject(CObSeqDbID(sample)), 1);
    EXPECT_EQ(manager.FindObject(sample), 0);
    EXPECT_EQ(manager.FindObject(Here<CSequenceResultID>("Plate7.A01_seq1")), 0);
    EXPECT_EQ(manager.FindObject(Here<CSequenceResultID>("Plate7.A01_seq2")), 0);
    for (LONG key : {sampleKey, firstResultKey, secondResultKey}) {
        EXPECT_EQ(Count(*connection_, "tblObHeader", "nIdObHeader", key), 0) << key;
        EXPECT_EQ(Count(*connection_, "tblOgramData", "nIdfObHeader", key), 0) << key;
    }
    EXPECT_EQ(Count(*connection_, "tblSampleData", "nIdfObHeader", sampleKey), 0);
    EXPECT_EQ(Count(*connection_, "tblDataSetDef", "nIdfObHeader", sampleKey), 0);
    EXPECT_EQ(Count(*connection_, "tblTimePgmEvent1", "nIdfSampleData", sampleKey), 0);
    EXPECT_EQ(Count(*connection_, "tblSequenceResult", "nIdfObHeader", firstResultKey), 0);
    EXPECT_EQ(Count(*connection_, "tblObRelationship", "nIdfObTarget", sampleKey), 0);
    // What did not hang on the sample data stays.
    EXPECT_EQ(manager.FindObject(Here<CSampleDataID>("Plate7.B01")), otherSampleKey);
    EXPECT_EQ(Count(*connection_, "tblOgramData", "nIdfObHeader", otherSampleKey), 1);

    const LONG methodKey = method->Storage().lastKey;
    EXPECT_EQ(manager.DeleteObject("Long Run", OBTYPE_METHOD, nullptr), 1);
    EXPECT_EQ(manager.FindObject(Here<CMethodID>("Long Run")), 0);
    EXPECT_EQ(Count(*connection_, "tblMethod", "nIdfObHeader", methodKey), 0);
    EXPECT_EQ(Count(*connection_, "tblTimePgmEvent", "nIdfMethod", methodKey), 0);
    manager.GetSelectionList(OBTYPE_METHOD, list, nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Short Run"});
    // The copy lives on in the other database.
    EXPECT_GT(archive.FindObject(copied), 0);
    manager.GetBadObjectList(damaged);
    EXPECT_EQ(damaged.GetCount(), 0);
}

ON_EACH_ENGINE(ObjectStoreScenarioTest);

} // namespace
