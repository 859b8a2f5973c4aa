#include "dbase/storecore/BasePermStgObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "StorecoreTestDatabase.h"
#include "TestMethodStorage.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"

namespace {

using persisttest::CTestMethod;
using persisttest::CTestMethodStorage;
using persisttest::MethodPtr;
using persisttest::NewMethod;
using persisttest::TimeEvent;

const std::vector<TimeEvent> ThreeEvents = {{2, 10.0, "inject"}, {1, 600.5, "separate"}, {16, 0.0, "end"}};

// What the database holds of one method: header rows of its name, and the rows of its key.
struct StoredRows {
    int headers = 0;
    int methodRows = 0;
    int eventRows = 0;
    int relationships = 0;
};

StoredRows RowsOf(DbConnection& connection, const std::string& name)
{
    CDbLock lock(&connection);
    StoredRows rows;
    const auto keys = dbtest::Rows(connection, "SELECT nIdObHeader FROM tblObHeader WHERE strObName = '" + name +
                                                   "' AND nIdfCOM_Type = 3001");
    rows.headers = static_cast<int>(keys.size());
    for (const std::string& key : keys) {
        rows.methodRows += static_cast<int>(
            dbtest::Rows(connection, "SELECT nIdfObHeader FROM tblMethod WHERE nIdfObHeader = " + key).size());
        rows.eventRows += static_cast<int>(
            dbtest::Rows(connection, "SELECT nListOrder FROM tblTimePgmEvent WHERE nIdfMethod = " + key).size());
        rows.relationships += static_cast<int>(
            dbtest::Rows(connection, "SELECT nIdfObTarget FROM tblObRelationship WHERE nIdfObSource = " + key).size());
    }
    return rows;
}

// A storage class that overrides nothing but what it must.
class CBareStorage : public CBasePermStgObject {
public:
    LONG Load(DbConnection*) override { return 0; }
    LONG Save(DbConnection*) override { return 0; }
    LONG CloneObject(TComSmartPtr<CBaseObject>&) override { return 0; }
};

class BasePermStgObjectTest : public storecoretest::MainDatabaseTest {
protected:
    MethodPtr SavedMethod(const std::string& name, std::vector<TimeEvent> events)
    {
        MethodPtr method = NewMethod(name, databaseId_, std::move(events));
        method->capFillRequired = 1;
        EXPECT_EQ(method->Storage().Save(connection_), 1);
        return method;
    }
};

TEST_P(BasePermStgObjectTest, SavedMethodLoadsBackWhole)
{
    MethodPtr saved = NewMethod("Run 36cm", databaseId_, ThreeEvents);
    saved->capFillRequired = 1;
    saved->galvoAlignRequired = 1;
    saved->SetModified(TRUE);
    ASSERT_EQ(saved->Storage().Save(connection_), 1);
    EXPECT_FALSE(saved->IsModified());
    const StoredRows rows = RowsOf(*connection_, "Run 36cm");
    EXPECT_EQ(rows.headers, 1);
    EXPECT_EQ(rows.methodRows, 1);
    EXPECT_EQ(rows.eventRows, 3);

    MethodPtr loaded = NewMethod("Run 36cm", databaseId_, {});
    ASSERT_EQ(loaded->Storage().Load(nullptr), 1); // binds the registry's connection of its database
    EXPECT_EQ(loaded->Storage().GetDbConnection(), connection_);
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_EQ(loaded->events, ThreeEvents);
    EXPECT_EQ(loaded->capFillRequired, 1);
    EXPECT_EQ(loaded->galvoAlignRequired, 1);
    EXPECT_EQ(loaded->GetObjHeader()->GetObjInfoPtr()->GetEditRecord().GetTime(),
              saved->GetObjHeader()->GetObjInfoPtr()->GetEditRecord().GetTime());

    // Saving again replaces the rows of the object instead of adding to them.
    saved->events.resize(1);
    ASSERT_EQ(saved->Storage().Save(connection_), 1);
    EXPECT_EQ(RowsOf(*connection_, "Run 36cm").eventRows, 1);
    EXPECT_EQ(RowsOf(*connection_, "Run 36cm").headers, 1);
}

TEST_P(BasePermStgObjectTest, ASaveThatFailsHalfwayKeepsNothingOfIt)
{
    MethodPtr old = SavedMethod("Kept", ThreeEvents);
    const StoredRows before = RowsOf(*connection_, "Kept");

    for (const char* stop : {"header row", "header blob", "method", "event 1"}) {
        // A new object stops after its header row, blob, method row or second event ...
        MethodPtr fresh = NewMethod("Fresh", databaseId_, ThreeEvents);
        fresh->Storage().saveHook = [stop](const std::string& step) {
            if (step == stop)
                throw std::runtime_error("stopped at " + step);
        };
        EXPECT_THROW(fresh->Storage().Save(connection_), std::runtime_error) << stop;
        const StoredRows none = RowsOf(*connection_, "Fresh");
        EXPECT_EQ(none.headers + none.methodRows + none.eventRows, 0) << stop;

        // ... and so does a new version of a stored one: the old version stays whole.
        old->events = {{5, 1.0, "other"}, {6, 2.0, "other"}};
        old->Storage().saveHook = fresh->Storage().saveHook;
        EXPECT_THROW(old->Storage().Save(connection_), std::runtime_error) << stop;
        old->Storage().saveHook = nullptr;
        const StoredRows after = RowsOf(*connection_, "Kept");
        EXPECT_EQ(after.headers, before.headers) << stop;
        EXPECT_EQ(after.eventRows, before.eventRows) << stop;
        MethodPtr reloaded = NewMethod("Kept", databaseId_, {});
        ASSERT_EQ(reloaded->Storage().Load(connection_), 1);
        EXPECT_EQ(reloaded->events, ThreeEvents) << stop;
    }
    // No key was left reserved by the placeholder rows of the failed saves.
    CDbLock lock(connection_);
    EXPECT_EQ(dbtest::Rows(*connection_, "SELECT nIdObHeader FROM tblObHeader WHERE strObName = ''").size(), 0u);
}

TEST_P(BasePermStgObjectTest, ASaveWithAParentWritesItsRelationshipInTheSameTransaction)
{
    CObSeqID plate("Plate 1", -1, OBTYPE_SAMPLE_TABLE, 0);
    ASSERT_NE(CDbObjectMgr(connection_).CreateHeader(CObSeqDbID(plate)), 0);
    MethodPtr method = NewMethod("On plate", databaseId_, ThreeEvents);
    method->parent = plate.CloneID();
    method->Storage().saveHook = [](const std::string& step) {
        if (step == "event 2")
            throw std::runtime_error("stopped");
    };
    EXPECT_THROW(method->Storage().Save(connection_), std::runtime_error);
    EXPECT_EQ(RowsOf(*connection_, "On plate").relationships, 0);

    method->Storage().saveHook = nullptr;
    ASSERT_EQ(method->Storage().Save(connection_), 1);
    const StoredRows rows = RowsOf(*connection_, "On plate");
    EXPECT_EQ(rows.relationships, 1);
    EXPECT_EQ(rows.eventRows, 3);
}

TEST_P(BasePermStgObjectTest, FindObjectMatchesTypeAndNameInAnyProject)
{
    MethodPtr method = SavedMethod("Shared name", ThreeEvents);
    CDbObjectMgr catalogue(connection_);
    ASSERT_EQ(catalogue.SetProjectName(method->m_id, "Elsewhere", 1), 1);
    const LONG plateKey = catalogue.CreateHeader("Shared name", OBTYPE_SAMPLE_TABLE, nullptr, nullptr, nullptr);

    const LONG key = CTestMethodStorage::FindObject(connection_, CMethodID("Shared name"));
    EXPECT_EQ(key, method->Storage().lastKey);
    EXPECT_NE(key, plateKey);
    EXPECT_EQ(CTestMethodStorage::FindObject(connection_, CObSeqID("Shared name", -1, OBTYPE_SAMPLE_TABLE, 0)),
              plateKey);
    EXPECT_EQ(CTestMethodStorage::FindObject(connection_, CMethodID("Other name")), 0);
    EXPECT_EQ(CTestMethodStorage::FindObject(nullptr, CMethodID("Shared name")), 0);
}

TEST_P(BasePermStgObjectTest, DatabaseNameIsTheRegistrysShortName)
{
    MethodPtr method = NewMethod("Named", databaseId_, {});
    const std::string& name = database_.Name();
    const std::string expected = OnPostgres() ? name : std::filesystem::path(name).filename().string();
    EXPECT_EQ(method->Storage().GetDatabaseName(), expected);

    TComObject<CBareStorage> unbound;
    EXPECT_EQ(unbound.GetDatabaseName(), "");
}

TEST_P(BasePermStgObjectTest, ExportedMethodImportsBackIntoTheChosenProject)
{
    MethodPtr method = SavedMethod("Exported", ThreeEvents);
    const std::filesystem::path folder = platform::WritableRoot() / "exports";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(method->Storage().ExportToYxFile((folder / "exported.txt").string().c_str()), 1);
    const std::filesystem::path file = folder / "exported.YXM";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xB9\x0B\x00\x00", 4));

    // The stored method changes; the import brings back the exported one, into the project.
    method->events = {{7, 3.0, "changed"}};
    ASSERT_EQ(method->Storage().Save(connection_), 1);
    CDbObjectMgr catalogue(connection_);
    ASSERT_EQ(catalogue.CreateNewProject("Imports"), "Imports");
    const LONG project = catalogue.GetProjectID("Imports");
    ASSERT_NE(project, 0);

    MethodPtr imported = NewMethod("Placeholder", databaseId_, {});
    ASSERT_EQ(imported->Storage().ImportFromYxFile(file.string().c_str(), project), 1);
    EXPECT_EQ(imported->m_id.GetObName(), "Exported");
    EXPECT_EQ(imported->GetObjHeader()->GetObjInfoPtr()->GetEditRecord().GetProjectName(), "Imports");

    MethodPtr reloaded = NewMethod("Exported", databaseId_, {});
    ASSERT_EQ(reloaded->Storage().Load(connection_), 1);
    EXPECT_EQ(reloaded->events, ThreeEvents);
    EXPECT_EQ(reloaded->GetObjHeader()->GetObjInfoPtr()->GetEditRecord().GetProjectName(), "Imports");
    EXPECT_EQ(RowsOf(*connection_, "Exported").headers, 1);

    // A file of another object type is refused.
    std::string other = (folder / "plate").string();
    CMemArchive archive(0);
    archive << std::int32_t{1};
    ASSERT_EQ(CTestMethodStorage::SaveToDisk(other, archive, OBTYPE_SAMPLE_TABLE, 0), 1);
    EXPECT_EQ(imported->Storage().ImportFromYxFile(other.c_str(), project), 0);
}

ON_EACH_ENGINE(BasePermStgObjectTest);

// Binding to the business object, without a database.

TEST(BasePermStgObjectBinding, AnswersThroughItsBusinessObject)
{
    MethodPtr method = NewMethod("Bound", 0, {});
    CTestMethodStorage& storage = method->Storage();
    EXPECT_EQ(storage.GetBaseID(), &method->m_id);
    EXPECT_EQ(storage.GetBaseIDPtr(), &method->m_id);
    EXPECT_EQ(storage.GetImpObjectType(), 1);

    EXPECT_EQ(storage.IsDirty(), 0u);
    method->SetModified(TRUE);
    EXPECT_EQ(storage.IsBaseDirty(), 1);
    EXPECT_EQ(storage.IsDirty(), 2u);
    EXPECT_EQ(storage.IsObjectLoaded(), 0);
    method->SetLoaded(TRUE);
    EXPECT_EQ(storage.IsObjectLoaded(), 1);

    // New ids come in the business object's id class.
    const CObSeqID plain("Copied", -1, OBTYPE_METHOD, 8);
    std::unique_ptr<CObSeqID> made = storage.CreateNewBaseID(&plain);
    ASSERT_NE(dynamic_cast<CMethodID*>(made.get()), nullptr);
    EXPECT_EQ(made->GetObName(), "Copied");
    EXPECT_EQ(made->GetAttrFlags(), 8u);
    ASSERT_NE(dynamic_cast<CMethodID*>(storage.CreateNewBaseID(nullptr).get()), nullptr);
}

TEST(BasePermStgObjectBinding, UnboundStorageHasNoIdAndNoConnection)
{
    TComObject<CBareStorage> storage;
    EXPECT_EQ(storage.GetBaseID(), nullptr);
    EXPECT_EQ(storage.CreateNewBaseID(nullptr), nullptr);
    EXPECT_EQ(storage.IsDirty(), 0u);
    EXPECT_EQ(storage.InitDbConnection(nullptr), nullptr);
    EXPECT_EQ(storage.IsObjectPresent(nullptr), 0);
    EXPECT_EQ(storage.FindParent(), nullptr);
}

TEST(BasePermStgObjectBinding, PlaceholdersSignalAMissingOverride)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Base Perm Stg DisplayProperties", MB_OK | MB_ICONWARNING, IDOK)
        .ExpectMessageBox("Base Perm Stg ExportToYxFile", MB_OK | MB_ICONWARNING, IDOK)
        .ExpectMessageBox("Base Perm Stg ImportFromYxFile", MB_OK | MB_ICONWARNING, IDOK);
    platform::ScopedPrompter scope(prompter);
    TComObject<CBareStorage> storage;
    storage.DisplayProperties();
    EXPECT_EQ(storage.ExportToYxFile("anything.YXM"), 0);
    EXPECT_EQ(storage.ImportFromYxFile("anything.YXM", 1), 0);
    EXPECT_TRUE(prompter.Problems().empty());
    for (const auto& shown : prompter.Shown())
        EXPECT_EQ(shown.caption, "");
}

} // namespace
