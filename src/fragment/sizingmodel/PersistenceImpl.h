#pragma once
// PersistenceImpl: what every stored fragment object shares. It keeps the object's identity and
// header, finds the database its type belongs to, loads and saves the header row, writes and
// reads the header part of a linear form (the stored rows of an object, through which it is
// copied between databases) and of an object archive (its in-memory state, carried inside other
// objects), and answers the small members of IPersistence.
//
// A class adds its own Load and Save and the four class hooks, which the generic members call:
// LoadLinearRows (LoadLinear), SaveLinearRows (SaveLinear), StoreCOMData (StoreCOMtoArchive) and
// LoadCOMData (LoadArchivetoCOM). Each hook starts with the header step of this class and stops
// when it left a result code.
//
// The connection belongs to the database manager; the object only borrows it. When no database
// can be opened, the database name becomes a marker naming the configured fallback data source
// (vaz.ini [Database] "FallbackDataSource"), and every later database operation reports
// PERSIST_NO_DATABASE until the Database property is emptied again. No login or secret ever
// enters the object.
//
// Linear forms and archives travel as byte strings; every reader stops where the bytes end and
// reports PERSIST_NOT_FOUND instead of reading on.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inc/Persistence.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObjHeader.h"

class CMemArchive;
class DbConnection;

// Keys already written into the linear form under way; shared by a composite object with the
// objects it embeds.
class WrittenIdList {
public:
    // True when the key was in the list; otherwise it is added.
    bool CheckAndAdd(LONG key);

private:
    std::vector<LONG> keys_;
};

// (source key, new key) pairs of the linear forms read in the transfer under way. The first pair
// recorded for a source key wins.
class IdTranslationList {
public:
    void Add(LONG sourceKey, LONG newKey);
    // 0 when the source key is not listed.
    LONG Lookup(LONG sourceKey) const;

private:
    std::vector<std::pair<LONG, LONG>> pairs_;
};

class PersistenceImpl : public IPersistence {
public:
    // The type codes of the object model's stored classes.
    static constexpr LONG SizeStandardType = 1009;
    static constexpr LONG MobilityCalibrationType = 11003;
    static constexpr LONG DyeSpectraType = 11004;
    static constexpr LONG SizeCalibrationType = 11007;
    // The version the archive header writes; from 11 on it carries the last-edit time.
    static constexpr std::int32_t ArchiveVersion = 11;

    // Waits between the tries of MakeNameUnique; tests replace it. The sleep and the clock go
    // through it so that a test runs without waiting.
    struct WaitSeam {
        std::function<void(std::chrono::milliseconds)> sleep;
    };
    static WaitSeam& NameWait();
    // How many names MakeNameUnique tries before it gives up with E_FAIL.
    static constexpr int MaxNameTries = 60;

    // True for the types whose objects live in the system database.
    static bool InSystemDatabase(LONG objectType);

    // --- IPersistence ---
    HRESULT put_Database(std::string_view database) override;
    HRESULT put_Name(std::string_view name) override;
    HRESULT put_Token(LONG token) override;
    HRESULT put_Type(LONG objectType) override;
    HRESULT put_AttrFlags(LONG flags) override;
    HRESULT put_DatabaseID(LONG databaseId) override;
    HRESULT put_Barcode(std::string_view barcode) override;
    HRESULT put_SubjectID(std::string_view subjectId) override;
    HRESULT get_Name(std::string* name) override;
    HRESULT get_Database(std::string* database) override;
    HRESULT get_Project(std::string* project) override;
    HRESULT get_SerialNo(std::string* serialNumber) override;
    HRESULT get_TypeName(std::string* typeName) override;
    HRESULT get_Modified(std::int32_t* modified) override;
    HRESULT get_Locked(BOOL* locked) override;
    HRESULT get_ReadOnly(BOOL* readOnly) override;
    HRESULT get_System(BOOL* system) override;
    HRESULT get_Type(LONG* objectType) override;
    HRESULT get_SaveLinearIsCopy(BOOL* isCopy) override;
    HRESULT put_SaveLinearIsCopy(BOOL isCopy) override;
    HRESULT LoadLinear(std::string* text, LONG* result) override;
    HRESULT SaveLinear(std::string_view text, LONG projectId, LONG* result) override;
    LONG GetObjType() override;
    HRESULT CloneID(IPersistence* other) override;
    HRESULT CloneDatabaseSettings(IPersistence* other) override;
    HRESULT SetObjectIDFromDatabaseKey(LONG key, LONG* result) override;
    HRESULT GetDatabaseKey(LONG switchedDatabases, LONG* key) override;
    HRESULT FreeDatabasePointer() override;
    HRESULT SetCoCreateInstance(LONG function) override;
    HRESULT GetSizeOfLastLinearOperation(LONG* size) override;
    HRESULT GetChildObjectList(platform::Variant* list) override;
    HRESULT GetParentObjectList(platform::Variant* list) override;
    HRESULT put_SaveHeader(LONG saveHeader) override;
    HRESULT get_SaveHeader(LONG* saveHeader) override;
    HRESULT put_ProjectName(std::string_view project) override;
    HRESULT get_ProjectName(std::string* project) override;
    HRESULT get_Token(LONG* token) override;
    HRESULT get_AttrFlags(LONG* flags) override;
    HRESULT get_DatabaseID(LONG* databaseId) override;
    HRESULT put_Created(std::int32_t created) override;
    HRESULT get_Created(std::int32_t* created) override;
    HRESULT put_Modified(std::int32_t modified) override;
    HRESULT put_Project(std::string_view project) override;
    HRESULT put_SerialNo(std::string_view serialNumber) override;
    HRESULT put_TypeName(std::string_view typeName) override;
    HRESULT put_Locked(LONG locked) override;
    HRESULT put_ReadOnly(LONG readOnly) override;
    HRESULT put_System(LONG system) override;
    HRESULT LoadArchivetoCOM(std::string_view archive, LONG* result) override;
    HRESULT StoreCOMtoArchive(std::string* archive, LONG* result) override;
    HRESULT DATE_to_time_t(double date, LONG* time) override;
    HRESULT time_t_to_DATE(LONG time, double* date) override;
    HRESULT MakeNameUnique() override;
    HRESULT get_Barcode(std::string* barcode) override;
    HRESULT get_SubjectID(std::string* subjectId) override;

    // The header key held; 0 when none.
    LONG ObjectKey() const { return m_objectKey; }
    LONG SourceKey() const { return m_sourceKey; }
    // Set by a Database or DatabaseID put that changes the value; cleared by the header load.
    // Classes that save the objects they refer to pass it on.
    bool DatabasesSwitched() const { return m_switchedDatabases; }
    // Bytes of an archive as the string that carries them: an odd count gains one pad byte.
    static std::string ArchiveToString(const CMemArchive& archive);

protected:
    explicit PersistenceImpl(LONG objectType);
    ~PersistenceImpl() = default;

    // --- Class hooks ---
    // Each checks nResult, runs its header step and, when that left 0, the class part below.
    virtual HRESULT LoadLinearRows(CMemArchive& archive, LONG* result);
    virtual HRESULT SaveLinearRows(CMemArchive& archive, LONG project, LONG* result);
    virtual HRESULT StoreCOMData(CMemArchive& archive, LONG* result);
    virtual HRESULT LoadCOMData(CMemArchive& archive, LONG* result);

    // --- Class parts: the rows under the header key, and the in-memory data ---
    // Answer 0 or a PERSIST_ code. Readers check every count against the bytes left and change
    // the object only once the whole part is read.
    virtual LONG WriteClassRows(DbConnection& connection, CMemArchive& archive, LONG key) = 0;
    virtual LONG ReadClassRows(DbConnection& connection, CMemArchive& archive, LONG key) = 0;
    virtual void WriteClassData(CMemArchive& archive) = 0;
    virtual LONG ReadClassData(CMemArchive& archive) = 0;

    // --- Steps for the classes ---
    // The usable connection of the object's database, or null.
    DbConnection* OpenObjectDatabase();
    // The header steps; each sets *result (0 or a PERSIST_ code).
    void LoadObjectHeader(LONG* result);
    void SaveObjectHeader(DbConnection& connection, LONG* result);
    void WriteLinearHeader(CMemArchive& archive, LONG* result);
    void ReadLinearHeader(CMemArchive& archive, LONG project, LONG* result);
    void WriteArchiveHeader(CMemArchive& archive, LONG* result);
    void ReadArchiveHeader(CMemArchive& archive, LONG* result);

    // --- Objects embedded in a linear form (a parent refers to them by header key) ---
    // The child gets this object's linear context: the written-key and key translation lists,
    // the linear-copy flag, the database and the project.
    void ShareLinearContext(PersistenceImpl& child) const;
    // Writes the child stored under `key`: int 0 when there is none (or it is of another type);
    // else int 1 and either int 1 and its whole linear form, or, when this transfer wrote it
    // already, int 0, int 1 and its key.
    void WriteEmbeddedObject(PersistenceImpl& child, CMemArchive& archive, LONG key, LONG* result);
    // Reads what WriteEmbeddedObject wrote: the child is stored as a new object, or a back
    // reference resolves to the key given to the first copy. The child's key, 0 for none.
    void ReadEmbeddedObject(PersistenceImpl& child, CMemArchive& archive, LONG project, LONG* result);

    // Runs a class Save: the header save and then `rows` (given the connection and the header
    // key) as one transaction under the connection lock. A row writer that fails returns false;
    // nothing of the save is then kept and *result is PERSIST_SAVE_FAILED.
    HRESULT SaveWithRows(LONG* result, const std::function<bool(DbConnection&, LONG key)>& rows);
    // Runs a class Load: the header load, then `rows`, which answers 0 or a PERSIST_ code.
    HRESULT LoadWithRows(LONG* result, const std::function<LONG(DbConnection&, LONG key)>& rows);

    // Called inside a save's transaction after each write; tests stop a save there.
    std::function<void(const std::string& step)> saveStepHook_;
    void Step(const std::string& step) const
    {
        if (saveStepHook_)
            saveStepHook_(step);
    }

    std::int32_t ArchiveVersionRead() const { return m_archiveVersion; }
    DbConnection* Connection() const { return m_connection; }

public:
    // Tests: the hook runs after each write of a save.
    void SetSaveStepHook(std::function<void(const std::string& step)> hook) { saveStepHook_ = std::move(hook); }

private:
    void SetFallbackDatabase();
    // The header key by name and type; 0 when none.
    LONG FindHeaderKey(DbConnection& connection) const;

    CObjHeader m_header;
    CObSeqID m_id;
    LONG m_objectKey = 0;
    LONG m_sourceKey = 0;
    LONG m_projectId = 1;
    DbConnection* m_connection = nullptr;
    std::string m_projectName = "Default";
    std::string m_displayDatabase;
    bool m_saveHeader = true;
    bool m_switchedDatabases = false;
    bool m_saveLinearIsCopy = false;
    LONG m_lastLinearSize = 0;
    std::int32_t m_archiveVersion = 0;
    WrittenIdList* m_writtenIds = nullptr;
    IdTranslationList* m_translations = nullptr;
};
