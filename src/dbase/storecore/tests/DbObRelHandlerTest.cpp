// The registry of per-type handlers, the base handler's answers, renaming through the object
// manager and the copy between databases.
#include "dbase/storecore/DbObRelHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"
#include "inc/Persistence.h"
#include "platform/com/ComObject.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

// Handlers stay registered for the life of the process, so the tests' own live as long and use
// type codes no stored object has.
constexpr LONG FirstTestType = 970001;
constexpr LONG SecondTestType = 970002;

TEST(CDbObRelHandlerRegistry, ALaterHandlerOfATypeReplacesTheEarlierOne)
{
    static CDbObRelHandler first(FirstTestType);
    EXPECT_EQ(CDbObRelHandler::GetHandler(FirstTestType), &first);
    static CDbObRelHandler second(FirstTestType);
    EXPECT_EQ(CDbObRelHandler::GetHandler(FirstTestType), &second);
    EXPECT_EQ(second.GetObjType(), FirstTestType);
    EXPECT_EQ(CDbObRelHandler::GetHandler(FirstTestType + 100), nullptr);
}

TEST(CDbObRelHandlerRegistry, IterationVisitsEveryTypeOnceInTypeOrder)
{
    static CDbObRelHandler later(SecondTestType);
    static CDbObRelHandler earlier(SecondTestType - 10);
    std::vector<LONG> types;
    std::vector<CDbObRelHandler*> handlers;
    for (POSITION position = CDbObRelHandler::GetHeadPosition(); position != nullptr;) {
        CDbObRelHandler* handler = CDbObRelHandler::GetNext(position);
        handlers.push_back(handler);
        types.push_back(handler->GetObjType());
    }
    ASSERT_FALSE(types.empty());
    for (std::size_t index = 1; index < types.size(); ++index)
        EXPECT_LT(types[index - 1], types[index]);
    const auto at = [&](LONG type) {
        for (std::size_t index = 0; index < types.size(); ++index)
            if (types[index] == type)
                return handlers[index];
        return static_cast<CDbObRelHandler*>(nullptr);
    };
    EXPECT_EQ(at(SecondTestType), &later);
    EXPECT_EQ(at(SecondTestType - 10), &earlier);
    POSITION end = nullptr;
    EXPECT_EQ(CDbObRelHandler::GetNext(end), nullptr);
}

TEST(CDbObRelHandlerBase, AnswersNotSupportedWithItsMessages)
{
    CDbObRelHandler& handler = *new CDbObRelHandler(970010); // registered for good
    const CObSeqID id("Run 12", 4, 3001, 0);
    CGenericComSmartPtr object;
    std::string message;
    std::vector<BYTE> data{1, 2};

    EXPECT_FALSE(handler.IsIPersistenceObject());
    CDbObRelationshipList list;
    list.Add(new CDbObRelationship(EREL_CHILD, id));
    EXPECT_EQ(handler.GetRelatedObjects(2002, list, id, EREL_CHILD), 0);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(handler.UnlinkFromObject(2002, id, id, message), 0);
    EXPECT_EQ(message, "Unsupported unlink operation");
    EXPECT_EQ(handler.CanExport(2002, id, message), 0);
    EXPECT_EQ(message, "Can't export this object type");
    EXPECT_EQ(handler.CanPrint(2002, id, message), 0);
    EXPECT_EQ(message, "Can't print this object type");
    EXPECT_EQ(handler.CreateNewObject(id, "Default", object, 2002), 0);
    EXPECT_EQ(handler.LoadObject(2002, id, object), 0);
    EXPECT_EQ(handler.SaveObject(2002, id, "Default", object), 0);
    EXPECT_EQ(handler.LoadSaveObject(id, id, "a", "b"), 0);
    EXPECT_EQ(handler.CopyObject(id, id, "a", "b"), 0);
    EXPECT_EQ(handler.GenericExport(EEXPORT_TEXT, object, "/tmp/x", 0), 0);
    EXPECT_EQ(handler.ExportReport(object, EEXPORT_TEXT, "/tmp/x", nullptr), 0);
    EXPECT_EQ(handler.ExportObject(2002, object, data), 0);
    EXPECT_EQ(handler.PrintObject(2002, object, data), 0);
    EXPECT_EQ(data, (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(handler.IsEnableExportCRV(), 0);
    EXPECT_EQ(handler.SetCRVExportInterface(nullptr), 1);
    handler.SetCRVFragResultName("ignored");

    CDbObRelHandler::tTypeInfo info;
    handler.GetTypeInfo(info);
    EXPECT_EQ(info.listType, 0);
    EXPECT_EQ(info.canCreateNew, 0);
    EXPECT_EQ(info.reserved, 0);
    EXPECT_EQ(info.askBeforeOverwrite, 1);
    CDbObRelHandler::tRelatedObjStrategyParams params;
    params.requestKind = 1;
    params.strategy = 2;
    params.relatedID = &id;
    handler.GetRelatedObjStrategy(params);
    EXPECT_EQ(params.requestKind, 1);
    EXPECT_EQ(params.strategy, 2);
    EXPECT_EQ(params.relatedID, &id);
    EXPECT_EQ(params.overwriteDestroysDependents, 0);
}

TEST(CDbObRelHandlerBase, ShowsItsMissingOperationsToTheUser)
{
    CDbObRelHandler& handler = *new CDbObRelHandler(970011);
    CGenericComSmartPtr object;
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Base Object Properties", MB_OK | MB_ICONINFORMATION, IDOK)
        .ExpectMessageBox("Base Object ExportToYxFile", IDOK)
        .ExpectMessageBox("Base Object ImportFromYxFile", IDOK);
    platform::ScopedPrompter scope(prompter);
    handler.DisplayProperties(object);
    EXPECT_EQ(handler.ExportToYxFile(object, "/tmp/x.yxa"), 0);
    EXPECT_EQ(handler.ImportFromYxFile(object, "/tmp/x.yxa", 1), 0);
    EXPECT_TRUE(prompter.Problems().empty());
}

// A handler whose load, save and load-and-save the test scripts and watches.
class ScriptedHandler : public CDbObRelHandler {
public:
    explicit ScriptedHandler(LONG type, bool persistence) : CDbObRelHandler(type), persistence_(persistence) {}

    bool IsIPersistenceObject() override { return persistence_; }
    int LoadObject(int databaseId, const CObSeqID& id, CComSmartPtr&) override
    {
        calls.push_back("load " + std::to_string(databaseId) + " " + id.GetObName());
        return loadResult;
    }
    int SaveObject(int databaseId, const CObSeqID& id, const char* project, CComSmartPtr&) override
    {
        calls.push_back("save " + std::to_string(databaseId) + " " + id.GetObName() + " " + project + " keep " +
                        std::to_string(CObjHeaderPermStg::GetNoChangeDate()));
        if (saveThrows)
            throw std::runtime_error("disk full");
        return saveResult;
    }
    int LoadSaveObject(const CObSeqID& id1, const CObSeqID& id2, const char* text1, const char* text2) override
    {
        calls.push_back("loadsave " + id1.GetObName() + " " + id2.GetObName() + " " + text1 + " " + text2);
        return loadSaveResult;
    }

    std::vector<std::string> calls;
    int loadResult = 1;
    int saveResult = 1;
    int loadSaveResult = 1;
    bool saveThrows = false;

private:
    bool persistence_;
};

CObSeqID IdIn(const char* name, LONG databaseId, const char* database)
{
    CObSeqID id(name, 5, 1002, 0);
    id.SetDatabaseID(databaseId);
    id.SetDatabaseName(database);
    return id;
}

TEST(CDbObRelHandlerCopy, CopyByNamesIsLoadSaveObject)
{
    ScriptedHandler& handler = *new ScriptedHandler(970020, false);
    const CObSeqID from("From"), to("To");
    for (int answer : {0, 1, 7}) {
        handler.loadSaveResult = answer;
        EXPECT_EQ(handler.CopyObject(from, to, "FragData", "Archive"), answer != 0 ? 1 : 0);
    }
    EXPECT_EQ(handler.calls.back(), "loadsave From To FragData Archive");
}

TEST(CDbObRelHandlerCopy, LoadsThenSavesKeepingTheEditTime)
{
    ScriptedHandler& handler = *new ScriptedHandler(970021, false);
    CGenericComSmartPtr object;
    const CObSeqID source = IdIn("Method A", 1002, "Main"), target = IdIn("Method A", 2002, "Other");
    EXPECT_EQ(handler.CopyObject(2002, 1002, target, source, "Hemoglobin", object), 1);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"load 1002 Method A", "save 2002 Method A Hemoglobin keep 1"}));
    EXPECT_EQ(CObjHeaderPermStg::GetNoChangeDate(), 0);
}

TEST(CDbObRelHandlerCopy, StopsAtTheFirstFailingStep)
{
    ScriptedHandler& handler = *new ScriptedHandler(970022, false);
    CGenericComSmartPtr object;
    const CObSeqID source = IdIn("Method A", 1002, "Main"), target = IdIn("Method A", 2002, "Other");

    handler.loadResult = 0;
    EXPECT_EQ(handler.CopyObject(2002, 1002, target, source, "P", object), 0);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"load 1002 Method A"}));

    handler.calls.clear();
    handler.loadResult = 1;
    handler.saveResult = 0;
    EXPECT_EQ(handler.CopyObject(2002, 1002, target, source, "P", object), 0);
    EXPECT_EQ(handler.calls.size(), 2u);

    handler.saveThrows = true;
    EXPECT_THROW(handler.CopyObject(2002, 1002, target, source, "P", object), std::runtime_error);
    EXPECT_EQ(CObjHeaderPermStg::GetNoChangeDate(), 0);
}

// The persistence face of a test object: records the identity it is given and answers the
// linear calls as scripted.
class ScriptedPersistence final : public platform::ComObject<IPersistence> {
public:
    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return E_NOTIMPL;
    }
    HRESULT put_Database(std::string_view v) override { return Record("Database=" + std::string(v)); }
    HRESULT put_Name(std::string_view v) override { return Record("Name=" + std::string(v)); }
    HRESULT put_Token(LONG) override { return S_OK; }
    HRESULT put_Type(LONG) override { return S_OK; }
    HRESULT put_AttrFlags(LONG) override { return S_OK; }
    HRESULT put_DatabaseID(LONG v) override { return Record("DatabaseID=" + std::to_string(v)); }
    HRESULT put_Barcode(std::string_view) override { return S_OK; }
    HRESULT put_SubjectID(std::string_view) override { return S_OK; }
    HRESULT get_Name(std::string*) override { return E_NOTIMPL; }
    HRESULT get_Database(std::string*) override { return E_NOTIMPL; }
    HRESULT get_Project(std::string*) override { return E_NOTIMPL; }
    HRESULT get_SerialNo(std::string*) override { return E_NOTIMPL; }
    HRESULT get_TypeName(std::string*) override { return E_NOTIMPL; }
    HRESULT get_Modified(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT get_Locked(BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ReadOnly(BOOL*) override { return E_NOTIMPL; }
    HRESULT get_System(BOOL*) override { return E_NOTIMPL; }

    HRESULT get_Type(LONG* type) override
    {
        *type = objectType;
        return S_OK;
    }
    HRESULT get_SaveLinearIsCopy(BOOL* isCopy) override
    {
        *isCopy = saveLinearIsCopy;
        return S_OK;
    }
    HRESULT put_SaveLinearIsCopy(BOOL isCopy) override
    {
        saveLinearIsCopy = isCopy;
        return S_OK;
    }
    HRESULT LoadLinear(std::string* text, LONG* result) override
    {
        calls.push_back("LoadLinear copy=" + std::to_string(saveLinearIsCopy));
        *text = linearText;
        *result = loadCode;
        return S_OK;
    }
    HRESULT SaveLinear(std::string_view text, LONG projectId, LONG* result) override
    {
        calls.push_back("SaveLinear " + std::string(text) + " project=" + std::to_string(projectId) +
                        " copy=" + std::to_string(saveLinearIsCopy));
        *result = saveCode;
        return S_OK;
    }

    std::vector<std::string> calls;
    LONG objectType = 1002;
    BOOL saveLinearIsCopy = FALSE;
    std::string linearText = "<method name='A'/>";
    LONG loadCode = 0;
    LONG saveCode = 0;

private:
    HRESULT Record(std::string call)
    {
        calls.push_back(std::move(call));
        return S_OK;
    }
};

// The stored object a holder keeps; it answers for its persistence face.
class HeldObject final : public TIUnknown {
public:
    explicit HeldObject(platform::ComPtr<ScriptedPersistence> persistence) : persistence_(std::move(persistence)) {}

    HRESULT QueryInterface(const platform::Guid& iid, void** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        *out = nullptr;
        if (!persistence_ || iid != IPersistence::Iid())
            return E_NOINTERFACE;
        persistence_->AddRef();
        *out = static_cast<IPersistence*>(persistence_.Get());
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override { return --references_; }
    LONG GetObjType() const override { return 1002; }

private:
    platform::ComPtr<ScriptedPersistence> persistence_;
    ULONG references_ = 0;
};

class CDbObRelHandlerLinearCopy : public ::testing::Test {
protected:
    CDbObRelHandlerLinearCopy() : persistence_(platform::MakeComObject<ScriptedPersistence>()), object_(persistence_)
    {
        holder_ = &object_;
    }

    int Copy(const CObSeqID& target, const CObSeqID& source, const char* project = "No such project")
    {
        return handler_.CopyObject(target.GetDatabaseID(), source.GetDatabaseID(), target, source, project, holder_);
    }

    ScriptedHandler& handler_ = *new ScriptedHandler(970030, true);
    platform::ComPtr<ScriptedPersistence> persistence_;
    HeldObject object_;
    TComSmartPtr<HeldObject> holder_;
    // Databases the registry does not know: the project cannot be looked up there.
    const CObSeqID source_ = IdIn("Method A", 901002, "Main");
    const CObSeqID target_ = IdIn("Method A", 902002, "Other");
};

TEST_F(CDbObRelHandlerLinearCopy, CopiesAnObjectBetweenDatabasesAsOneText)
{
    persistence_->saveLinearIsCopy = FALSE;
    EXPECT_EQ(Copy(target_, source_), 1);
    const std::vector<std::string> expected = {
        "Database=Main",  "Name=Method A",    "DatabaseID=901002",
        "LoadLinear copy=1",
        "Database=Other", "Name=Method A",    "DatabaseID=902002",
        "SaveLinear <method name='A'/> project=1 copy=1",
    };
    EXPECT_EQ(persistence_->calls, expected);
    EXPECT_EQ(persistence_->saveLinearIsCopy, FALSE);
    EXPECT_TRUE(handler_.calls.empty());
}

TEST_F(CDbObRelHandlerLinearCopy, WithinOneDatabaseOrForFragmentResultsItLoadsAndSaves)
{
    const CObSeqID sameDatabase = IdIn("Method B", 901002, "MAIN");
    EXPECT_EQ(Copy(sameDatabase, source_), 1);
    persistence_->objectType = 10008;
    EXPECT_EQ(Copy(target_, source_), 1);
    EXPECT_EQ(handler_.calls, (std::vector<std::string>{"load 901002 Method A",
                                                        "save 901002 Method B No such project keep 1",
                                                        "load 901002 Method A",
                                                        "save 902002 Method A No such project keep 1"}));
    EXPECT_TRUE(persistence_->calls.empty());
}

TEST_F(CDbObRelHandlerLinearCopy, FailsWithoutTextOrOnAFailedResultAndRestoresTheCopyFlag)
{
    struct Case {
        std::string text;
        LONG loadCode;
        LONG saveCode;
        bool saved;
    };
    for (const Case& c : {Case{"", 0, 0, false}, Case{"<x/>", 3, 0, false}, Case{"<x/>", 0, 5, true}}) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.loadCode) + " " + std::to_string(c.saveCode));
        persistence_->calls.clear();
        persistence_->linearText = c.text;
        persistence_->loadCode = c.loadCode;
        persistence_->saveCode = c.saveCode;
        persistence_->saveLinearIsCopy = TRUE;
        EXPECT_EQ(Copy(target_, source_), 0);
        EXPECT_EQ(persistence_->saveLinearIsCopy, TRUE);
        EXPECT_EQ(persistence_->calls.back().rfind("SaveLinear", 0) == 0, c.saved);
    }
}

TEST_F(CDbObRelHandlerLinearCopy, AnObjectWithoutPersistenceCannotBeCopiedLinearly)
{
    CGenericComSmartPtr empty;
    EXPECT_EQ(handler_.CopyObject(902002, 901002, target_, source_, "P", empty), 0);
    HeldObject silent{platform::ComPtr<ScriptedPersistence>()};
    TComSmartPtr<HeldObject> holder(&silent);
    EXPECT_EQ(handler_.CopyObject(902002, 901002, target_, source_, "P", holder), 0);
    EXPECT_TRUE(handler_.calls.empty());
}

// The parts of the handler that reach a main database through the registry.
class CDbObRelHandlerDatabaseTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        database_.Make(OnPostgres(), "relhandler");
        if (IsSkipped() || HasFatalFailure())
            return;
        connection_ = CStorekeeper().OpenDatabase(2, database_.Name().c_str(), databaseId_, database_.IsDsn());
        ASSERT_NE(connection_, nullptr);
    }

    void TearDown() override
    {
        if (databaseId_ != 0)
            CStorekeeper().CloseDatabase(databaseId_, 0, 0);
    }

    LONG AddHeader(const char* name, LONG type)
    {
        CDbLock lock(connection_);
        ObHeader row(*connection_);
        const std::int32_t key = row.NcAutonumbernIdObHeader();
        EXPECT_EQ(row.GetRow(key), DBERR_SUCCESS);
        row.SetstrObName(name);
        row.SetnIdfCOM_Type(type);
        EXPECT_EQ(row.UpdateRow(), DBERR_SUCCESS);
        return key;
    }

    LONG AddProject(const char* name)
    {
        CDbLock lock(connection_);
        Project row(*connection_);
        const std::int32_t key = row.NcAutonumbernIdProject();
        EXPECT_EQ(row.GetRow(key), DBERR_SUCCESS);
        row.SetstrProjectName(name);
        EXPECT_EQ(row.UpdateRow(), DBERR_SUCCESS);
        return key;
    }

    std::vector<std::string> Names(LONG type)
    {
        CDbLock lock(connection_);
        return dbtest::Rows(*connection_, "SELECT strObName FROM tblObHeader WHERE nIdfCOM_Type = " +
                                              std::to_string(type) + " ORDER BY strObName");
    }

    storecoretest::NamedMainDatabase database_;
    int databaseId_ = 0;
    CDbBaseConnection* connection_ = nullptr;
};

TEST_P(CDbObRelHandlerDatabaseTest, RenameGoesThroughTheObjectManagerOfTheDatabase)
{
    AddHeader("Run 1", 3001);
    AddHeader("Run 2", 3001);
    AddHeader("Run 1", 1002);
    CDbObRelHandler& handler = *new CDbObRelHandler(970040);
    EXPECT_EQ(handler.RenameObject(databaseId_, CObSeqID("Run 1", 0, 3001, 0), "Run 1 repeated"), 1);
    EXPECT_EQ(Names(3001), (std::vector<std::string>{"Run 1 repeated", "Run 2"}));
    EXPECT_EQ(Names(1002), (std::vector<std::string>{"Run 1"}));
}

TEST_P(CDbObRelHandlerDatabaseTest, ALinearCopyStoresIntoTheTargetsProjectByName)
{
    const LONG project = AddProject("Hemoglobin");
    ASSERT_GT(project, 1);
    ScriptedHandler& handler = *new ScriptedHandler(970041, true);
    auto persistence = platform::MakeComObject<ScriptedPersistence>();
    HeldObject object(persistence);
    TComSmartPtr<HeldObject> holder(&object);
    const CObSeqID source = IdIn("Method A", 901002, "Elsewhere");
    const CObSeqID target = IdIn("Method A", databaseId_, database_.Name().c_str());

    EXPECT_EQ(handler.CopyObject(databaseId_, 901002, target, source, "Hemoglobin", holder), 1);
    EXPECT_EQ(persistence->calls.back(), "SaveLinear <method name='A'/> project=" + std::to_string(project) + " copy=1");
    EXPECT_EQ(handler.CopyObject(databaseId_, 901002, target, source, "Unknown project", holder), 1);
    EXPECT_EQ(persistence->calls.back(), "SaveLinear <method name='A'/> project=1 copy=1");
}

ON_EACH_ENGINE(CDbObRelHandlerDatabaseTest);

} // namespace
