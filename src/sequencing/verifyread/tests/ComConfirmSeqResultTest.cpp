#include "sequencing/verifyread/ComConfirmSeqResult.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"
#include "sequencing/verifyread/ImpPermStgConfirmSeqResult.h"
#include "sequencing/verifyread/VerifyreadModule.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// A data object made the way the program makes one, held by the returned pointer.
TComSmartPtr<CImpConfirmSeqResult> NewData()
{
    auto* data = new TConfirmComObject<CImpConfirmSeqResult>();
    data->Init();
    return TComSmartPtr<CImpConfirmSeqResult>(data);
}

ConfirmSeqAlignValues Alignment(const char* reference)
{
    ConfirmSeqAlignValues values;
    values.nSequenceCount = 1;
    values.strReferenceName = "pUC19";
    values.strReference = reference;
    values.strSequence1 = reference;
    return values;
}

// The role asked of object, or null; the reference it came with goes to the returned pointer.
template <class Role, class Object>
TComSmartPtr<Role> Query(Object& object, const platform::Guid& iid)
{
    void* out = nullptr;
    TComSmartPtr<Role> held;
    if (object.QueryInterface(iid, &out) == S_OK) {
        held = static_cast<Role*>(out);
        static_cast<Role*>(out)->Release();
    }
    return held;
}

TEST(ComConfirmSeqResultTest, TheThreeRolesReachOneResult)
{
    const LONG before = verifyread::ObjectCount().Live();
    {
        TComSmartPtr<CImpConfirmSeqResult> data = NewData();
        CComConfirmSeqResult* result = data->GetResult();
        ASSERT_NE(result, nullptr);
        data->SetAlignmentValues(Alignment("ACGTACGT"));

        auto storage = Query<CImpPermStgConfirmSeqResult>(*data.Get(), IID_IConfirmSeqResultStorage);
        ASSERT_FALSE(storage.IsEmpty());
        EXPECT_EQ(storage->GetResult(), result);
        auto report = Query<CImpConfirmSequenceOutputObject>(*storage.Get(), IID_IConfirmSeqResultReport);
        ASSERT_FALSE(report.IsEmpty());
        EXPECT_EQ(report->GetResult(), result);
        auto dataAgain = Query<CImpConfirmSeqResult>(*report.Get(), IID_IConfirmSeqResultData);
        EXPECT_EQ(dataAgain.Get(), data.Get());
        auto fromResult = Query<CImpPermStgConfirmSeqResult>(*result, IID_IConfirmSeqResultStorage);
        EXPECT_EQ(fromResult.Get(), storage.Get());

        ConfirmSeqAlignValues seen;
        report->GetConfirmSequenceOutputData()->GetAlignmentValues(seen);
        EXPECT_EQ(seen.strReference, "ACGTACGT");

        void* none = nullptr;
        EXPECT_EQ(data->QueryInterface(platform::Guid::FromLiteral("{00000000-0000-0000-0000-0000000000AA}"), &none),
                  E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
        EXPECT_GT(verifyread::ObjectCount().Live(), before);
        EXPECT_EQ(verifyread::Server::DllCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(verifyread::ObjectCount().Live(), before);
    void* classObject = &classObject;
    EXPECT_EQ(verifyread::Server::DllGetClassObject(IID_IConfirmSeqResultData, IID_IConfirmSeqResultData, &classObject),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(classObject, nullptr);
    EXPECT_EQ(verifyread::Module().GetName(), "Vedirazo Confirm Sequence Result DLL");
}

TEST(ComConfirmSeqResultTest, EachMakerGivesTheResultAllThreeRoles)
{
    auto* storage = new TConfirmComObject<CImpPermStgConfirmSeqResult>();
    storage->Init();
    TComSmartPtr<CImpPermStgConfirmSeqResult> heldStorage(storage);
    EXPECT_FALSE(storage->GetConfirmSequenceOutputData().IsEmpty());
    EXPECT_FALSE(storage->GetOutputPtr().IsEmpty());

    auto* report = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
    report->Init();
    TComSmartPtr<CImpConfirmSequenceOutputObject> heldReport(report);
    ASSERT_FALSE(report->GetConfirmSequenceOutputData().IsEmpty());
    TComSmartPtr<CImpConfirmSeqResult>& data = report->GetConfirmSequenceOutputData();
    EXPECT_EQ(&data->GetPermStgPtr(), &data->GetPermStgPtr());
    EXPECT_EQ(data->GetPermStgPtr()->GetResult(), report->GetResult());
}

TEST(ComConfirmSeqResultTest, IdentityNamesAndFlags)
{
    TComSmartPtr<CImpConfirmSeqResult> data = NewData();
    CComConfirmSeqResult* result = data->GetResult();
    EXPECT_EQ(result->GetObjType(), OBTYPE_SEQUENCE_RESULT);
    EXPECT_EQ(data->GetObjType(), OBTYPE_SEQUENCE_RESULT);
    EXPECT_EQ(data->SetDefaultValues(), 0);
    CSequenceResultID name;
    result->GetName(name);
    EXPECT_EQ(name.GetObName(), "Default");

    result->SetLoaded(TRUE);
    result->SetName(name); // the same identifier: nothing changes
    EXPECT_TRUE(result->IsLoaded());
    result->SetName(CSequenceResultID("clone 7"));
    EXPECT_FALSE(result->IsLoaded());

    CImpPermStgConfirmSeqResult& storage = *data->GetPermStgPtr();
    storage.SetName(CSequenceResultID("clone 8"));
    EXPECT_FALSE(result->IsLoaded()); // the storage's SetName leaves the flag alone
    CSequenceResultID copied;
    storage.GetName(copied);
    EXPECT_EQ(copied.GetObName(), "clone 8");
    EXPECT_EQ(copied.GetObType(), OBTYPE_SEQUENCE_RESULT);
    storage.SetLoaded(FALSE);
    EXPECT_TRUE(result->IsLoaded());

    TComSmartPtr<CBaseObject> source;
    EXPECT_EQ(storage.CloneObject(source), CONFIRM_NOT_SUPPORTED);
    EXPECT_EQ(CONFIRM_NOT_SUPPORTED, static_cast<LONG>(0xFFFF86F7));
}

TEST(ComConfirmSeqResultTest, EraseKeepsTheBlocksAndReportsReadTheSameBlocks)
{
    TComSmartPtr<CImpConfirmSeqResult> data = NewData();
    data->SetAlignmentValues(Alignment("GGATCC"));
    ConfirmSeqHistoryLogValues log;
    log.m_lines = {"opened", "edited base 12"};
    data->SetHistoryLogValues(log);
    EXPECT_EQ(data->Erase(), 0);
    EXPECT_EQ(data->GetPermStgPtr()->Erase(), 0);

    TComSmartPtr<CImpConfirmSequenceOutputObject> first = data->GetOutputPtr();
    TComSmartPtr<CImpConfirmSequenceOutputObject> second = data->GetOutputPtr();
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first.Get(), second.Get());
    for (auto* report : {first.Get(), second.Get()}) {
        ConfirmSeqAlignValues alignment;
        ConfirmSeqHistoryLogValues history;
        report->GetConfirmSequenceOutputData()->GetAlignmentValues(alignment);
        report->GetConfirmSequenceOutputData()->GetHistoryLogValues(history);
        EXPECT_EQ(alignment.strReference, "GGATCC");
        EXPECT_EQ(history.m_lines, log.m_lines);
    }
}

// name -> row count of every table of the database.
std::map<std::string, std::string> RowCounts(DbConnection& connection)
{
    std::map<std::string, std::string> counts;
    for (const std::string& table :
         dbtest::Rows(connection, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const std::vector<std::string> count = dbtest::Rows(connection, "SELECT COUNT(*) FROM \"" + table + "\"");
        counts[table] = count.empty() ? "?" : count.front();
    }
    return counts;
}

TEST(ImpPermStgConfirmSeqResultTest, LoadAndSaveTouchNoTable)
{
    auto database = dbtest::PrivateDatabase::Sqlite("confirm-storage");
    ASSERT_TRUE(storecoretest::CreateMainDatabase(database->ConnectString()));
    std::unique_ptr<DbConnection> connection = database->Connect(nullptr);
    ASSERT_TRUE(connection->IsOpen());
    const std::map<std::string, std::string> before = RowCounts(*connection);
    ASSERT_GT(before.size(), 10u);

    TComSmartPtr<CImpConfirmSeqResult> data = NewData();
    data->SetAlignmentValues(Alignment("TTAGGG"));
    ConfirmSeqStatValues statistics;
    statistics.nMismatchesAfter = 4;
    data->SetStatValues(statistics);
    CComConfirmSeqResult* result = data->GetResult();
    result->SetModified(TRUE);
    CImpPermStgConfirmSeqResult& storage = *data->GetPermStgPtr();

    EXPECT_EQ(storage.Save(connection.get()), 0);
    EXPECT_EQ(storage.Load(connection.get()), 0);
    EXPECT_TRUE(result->IsLoaded());
    EXPECT_FALSE(result->IsModified());
    ConfirmSeqAlignValues alignment;
    data->GetAlignmentValues(alignment);
    EXPECT_EQ(alignment.strReference, "TTAGGG");
    ConfirmSeqStatValues stored;
    data->GetStatValues(stored);
    EXPECT_EQ(stored.nMismatchesAfter, 4);
    EXPECT_EQ(RowCounts(*connection), before);
}

} // namespace
