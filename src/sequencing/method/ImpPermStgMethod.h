#pragma once
// The storage part of a run method (part key 1): loads a method from the main database by name,
// saves it (header row, tblMethod row, one tblTimePgmEvent row per event after embedding pauses)
// as one transaction, copies another method, gives built-in time programs to default methods the
// database lacks, and writes and reads the method's ".YXM" object file (MethodArchive.h).
#include <functional>
#include <string>

#include "dbase/storecore/BasePermStgObject.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ComSmartPtr.h"

class CComMethod;
class CImpOutputMethod;
class CVazTimePgmEventList;

// A built-in program: event codes ended by 0. A code up to 21 is an event identifier; a larger
// code c is identifier c mod 100 with parameter c / 100 - 1.
using _tagTIMEPGMEVENT = LONG;

class CImpPermStgMethod : public CBasePermStgObject {
public:
    CImpPermStgMethod() = default;

    // A new method of its own, made for this part, becomes the owner.
    void Init();
    void Init(CComMethod* method);

    CComMethod* GetMethod() const;
    TComSmartPtr<CComMethod>& GetMethodPtr();
    TComSmartPtr<CImpOutputMethod> GetOutputPtr();

    void DisplayProperties() override;
    // Erases the owner and keeps its id.
    LONG Erase() override;
    LONG SetObjectID(const CObSeqID& id);
    LONG GetObjectID(CObSeqID& out);

    int IsObjectPresent(const CObSeqID* id) override;
    // 0, METHOD_NOT_FOUND, METHOD_LOAD_FAILED, or the built-in load's result.
    LONG Load(DbConnection* connection) override;
    // 0, METHOD_NO_OWNER or METHOD_SAVE_FAILED. The rows are written in one transaction: a
    // failed save leaves a stored method as it was and no new one.
    LONG Save(DbConnection* connection) override;
    // Copies the source method (identifier, stored flag, time program) into this one; 0 or
    // METHOD_WRONG_TYPE.
    LONG CloneObject(TComSmartPtr<CBaseObject>& source) override;
    LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) override
    {
        return CPermStgObject::ReadObjectIDList(list, query);
    }
    using CPermStgObject::ReadObjectIDList;

    // A built-in program (null: chosen by the method's name); nothing is written. 0.
    LONG FakeLoad(const _tagTIMEPGMEVENT* codes);

    // The stored method as a ".YXM" file; the path gets the extension. FALSE when the method is
    // not stored or its database is not open.
    int ExportToYxFile(const char* path) override;
    int ExportToYxFile(std::string& path);
    // A ".YXM" file restored into the method's database as a new method in the project, in one
    // transaction. FALSE for a missing, foreign or damaged file.
    int ImportFromYxFile(const char* path, LONG projectId) override;
    int ImportFromYxFile(std::string& path, LONG projectId);
    // The header key of the last successful save or load; 0 before.
    LONG GetLastKey() const { return m_lastKey; }

    // Called inside a save's transaction after each write ("header", "method", "event 0", ...);
    // the tests stop a save there.
    std::function<void(const std::string& step)> saveStepHook;

private:
    void LoadTimePgmEventList(DbConnection& connection, LONG key);
    void SaveTimePgmEventList(DbConnection& connection, LONG key);
    void Step(const std::string& step) const
    {
        if (saveStepHook)
            saveStepHook(step);
    }

    LONG m_lastKey = 0;
};

// The built-in programs (start-up, shut-down, terminate, general), ended by 0.
extern const _tagTIMEPGMEVENT g_StartupTimePgm[];
extern const _tagTIMEPGMEVENT g_ShutdownTimePgm[];
extern const _tagTIMEPGMEVENT g_TerminateTimePgm[];
extern const _tagTIMEPGMEVENT g_GeneralTimePgm[];

// The list a built-in program makes: events with their phases and absolute times.
void BuildFakeTimePgm(const _tagTIMEPGMEVENT* codes, CVazTimePgmEventList& list);
