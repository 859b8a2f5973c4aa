#pragma once
// CDbObRelHandler: the base of the per-object-type handlers through which the data manager and
// the database operations load, save, copy, rename, export, print and unlink objects of a type
// without knowing the type. Every handler enters itself, by the type code it serves, into one
// process-wide registry; a later handler of the same code replaces the earlier entry. The
// registry does not own handlers and never forgets them: handlers are long-lived objects of the
// subsystems that implement them and must live until the process ends.
//
// The base answers "not supported" (0) to everything a type must supply itself; three
// operations show a message box to signal a missing override. Renaming goes through the object
// manager of the database; copying loads and saves through the derived operations.
#include <string>
#include <vector>

#include "dbase/storecore/DbObRelationship.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/ExportType.h"
#include "system/toolbelt/tools/Position.h"

class CBaseReportDef;
class CComSmartPtr;
class CObSeqID;
class ICRVExport;

class CDbObRelHandler {
public:
    // What the database operations ask a type about a related object before copying it; only
    // derived handlers change it.
    struct tRelatedObjStrategyParams {
        int requestKind = 0;
        // 1 forced copy, 2 copy when missing.
        int strategy = 0;
        const CObSeqID* relatedID = nullptr;     // the referenced object
        const CObSeqID* referencingID = nullptr; // the object that refers to it
        // Set: a forced copy first deletes the existing related object and what depends on it.
        int overwriteDestroysDependents = 0;
    };

    // What the database operations and the save-as dialog ask about a type; callers start from
    // 0, 0, 0, 1 and derived handlers fill it in.
    struct tTypeInfo {
        int listType = 0;       // the type is listed among those the database operations handle
        int canCreateNew = 0;   // new objects of the type may be created
        int reserved = 0;
        int askBeforeOverwrite = 1; // overwriting a default object of the type asks first
    };

    // Enters the handler under objType.
    explicit CDbObRelHandler(LONG objType);
    CDbObRelHandler(const CDbObRelHandler&) = delete;
    CDbObRelHandler& operator=(const CDbObRelHandler&) = delete;
    // Leaves the registry entry in place (see above).
    ~CDbObRelHandler();

    LONG GetObjType() const { return m_objType; }

    // The handler registered for the type, or null.
    static CDbObRelHandler* GetHandler(LONG objType);
    // Iterates the registry in the order of the type codes; null when empty.
    static POSITION GetHeadPosition();
    // The handler at position; position moves on (null after the last).
    static CDbObRelHandler* GetNext(POSITION& position);

    // --- The operations of a type, in slot order ---
    // Whether objects of the type speak IPersistence; base: false.
    virtual bool IsIPersistenceObject();
    // Appends the objects related to id by type; base: 0, list untouched.
    virtual int GetRelatedObjects(int databaseId, CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type);
    // Base: message "Unsupported unlink operation", 0.
    virtual int UnlinkFromObject(int databaseId, const CObSeqID& id, const CObSeqID& from, std::string& message);
    virtual int CreateNewObject(const CObSeqID& id, const char* project, CComSmartPtr& object, int databaseId);
    virtual int LoadObject(int databaseId, const CObSeqID& id, CComSmartPtr& object);
    virtual int SaveObject(int databaseId, const CObSeqID& id, const char* projectName, CComSmartPtr& object);
    virtual int LoadSaveObject(const CObSeqID& id1, const CObSeqID& id2, const char* text1, const char* text2);
    // Base: renames the object (type and old name from id) through the database's object manager;
    // 1.
    virtual int RenameObject(int databaseId, const CObSeqID& id, const char* newName);
    // Base: message box "Base Object Properties".
    virtual void DisplayProperties(CComSmartPtr& object);
    // Base: message box "Base Object ExportToYxFile"; 0.
    virtual int ExportToYxFile(CComSmartPtr& object, const char* path);
    // Base: message box "Base Object ImportFromYxFile"; 0.
    virtual int ImportFromYxFile(CComSmartPtr& object, const char* path, LONG projectId);
    // Base: message "Can't export this object type"; 0.
    virtual int CanExport(int databaseId, const CObSeqID& id, std::string& message);
    // Base: message "Can't print this object type"; 0.
    virtual int CanPrint(int databaseId, const CObSeqID& id, std::string& message);
    virtual int GenericExport(EEXPORT_TYPE type, CComSmartPtr& object, const char* path, int option);
    virtual int ExportReport(CComSmartPtr& object, EEXPORT_TYPE type, const char* path, CBaseReportDef* definition);
    virtual int ExportObject(int databaseId, CComSmartPtr& object, std::vector<BYTE>& data);
    virtual int PrintObject(int databaseId, CComSmartPtr& object, std::vector<BYTE>& data);
    // Base: leaves the record.
    virtual void GetRelatedObjStrategy(tRelatedObjStrategyParams& params);
    // Base: leaves the record.
    virtual void GetTypeInfo(tTypeInfo& info);
    // Base: 1 when LoadSaveObject with the same arguments gives non-zero, else 0.
    virtual int CopyObject(const CObSeqID& id1, const CObSeqID& id2, const char* text1, const char* text2);
    // Copies the object source of database sourceDb as target into database targetDb; the
    // object holder is loaded and saved on the way. 1 when copied, 0 at the first failing step.
    virtual int CopyObject(int targetDb, int sourceDb, const CObSeqID& target, const CObSeqID& source,
                           const char* projectName, CComSmartPtr& object);
    virtual int IsEnableExportCRV();
    // Base: 1.
    virtual int SetCRVExportInterface(ICRVExport* exporter);
    virtual void SetCRVFragResultName(const std::string& name);

protected:
    // For derived handlers (0 and empty after construction).
    int m_nFlag = 0;
    std::string m_strText;
    LONG m_objType;
};
