#pragma once
// CDbBaseObjectMgr: the object catalogue that programs use without knowing which kind of database
// an object lives in. It holds one database id and that database's connection and routes every
// call to the catalogue of the right database type: the GA database (type 1) to
// CDbGenstoreObjectMgr, every other type to CDbObjectMgr on the main database. Depending on the
// call, the type is the manager's own, that of the identifier's database id or that of the
// query's. The facade stores nothing itself; it adds the routing, a sort of identifier lists and
// its own table of default object names.
//
// Each routed call builds the catalogue on the stack for the call. A call routed to the type the
// manager is not on hands the catalogue no connection, so that it opens the process default
// database of its type itself. The connection belongs to the registry and is never closed here.
//
// Results are the catalogues' own, unchanged; errors they raise (YxeThrow) pass through. A call
// routed to the GA database for something the GA catalogue does not have returns the neutral
// value (0, an empty text, the list untouched).
#include <string>
#include <string_view>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "platform/base/DebugTrace.h"
#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"

class CBaseQuery;
class CObSeqDbID;
class CObSeqID;
class CObSeqIDList;
class CProjectID;

// What an identifier list is sorted by.
enum PROPERTY : int {
    PROPERTY_NAME = 0,            // object name, case ignored
    PROPERTY_DATETIME = 1,        // date and time, then name
    PROPERTY_SAMPLEDATA_NAME = 4, // the name of a sample's sample data, case ignored
    PROPERTY_BARCODE = 6,         // barcode, case ignored
};

class CDbBaseObjectMgr {
public:
    // The database type served by the GA catalogue; every other type goes to the main one.
    static constexpr LONG GenstoreType = 1;

    // The process default database of the current default type, as a system database. Without
    // one the manager keeps database id 0 and posts "No Hvt database connection available" as
    // the thread's error information; routed calls then open the default databases themselves.
    CDbBaseObjectMgr();
    // The database and its connection; without a connection the database is opened by id. With
    // a connection the id becomes the connection's own.
    CDbBaseObjectMgr(LONG databaseId, CDbBaseConnection* connection);
    CDbBaseObjectMgr(const CDbBaseObjectMgr&) = default;
    CDbBaseObjectMgr& operator=(const CDbBaseObjectMgr&) = default;
    virtual ~CDbBaseObjectMgr();

    // What the constructor from an id and a connection does, on an existing manager.
    void SetDatabase(LONG databaseId, CDbBaseConnection* connection);
    LONG GetDatabaseID() const { return m_nDatabaseID; }
    CDbBaseConnection* GetDatabaseConnection() const { return m_pConnection; }

    // --- Routed by the manager's own database type ---
    std::string GetObjTypeName(LONG objType, E_OTNSTYLE style);
    // The list is emptied first.
    void GetListOfAllObjectTypes(CObSeqIDList& list, int shortNames);
    LONG GetProjectNameList(CObSeqIDList& list);
    void GetFilterSetObjectList(CObSeqIDList& list);
    // Appends the damaged objects of the main database (the header is there, its data rows are
    // not).
    void GetBadObjectList(CObSeqIDList& list);
    // The objects of the type that are not hidden, in the project (null or unnamed: any).
    LONG GetSelectionList(LONG objType, CObSeqIDList& list, const CProjectID* project);
    // By barcode on the main database; the GA database lists its selection of the type instead.
    LONG GetObjectIDList(CObSeqIDList& list, LONG objType, const char* barcode, const CProjectID* project);
    LONG GetBarcodeObjIDList(CObSeqIDList& list, LONG objType, const CProjectID* project);
    LONG GetDefaultObjectID(LONG objType);
    std::string CreateNewProject(const char* name);
    LONG GetProjectID(const char* name);
    int DeleteObject(const char* name, LONG objType, const char* subclassText);
    int DeleteProject(LONG projectKey);
    int RenameProject(const char* oldName, const char* newName);
    int RenameObject(LONG objType, const char* oldName, const char* newName);
    int UpdateObjectNameReferences(LONG objType, const char* oldName, const char* newName);

    // --- Routed by the query's database type ---
    // On the main database the query becomes a catalogue query: its SQL text alone when it has
    // one (never run: every object that is not hidden), else its project (when switched on), its
    // object types and whether hidden objects count (attribute bit 2 of the include and exclude
    // masks). Dates, instrument and the further text do not count there.
    LONG GetObjectIDList(CObSeqIDList& list, const CBaseQuery& query, int clear);

    // --- Routed by the identifier's database type ---
    LONG FindParent(const CObSeqID& id, CObSeqID& parent);
    int GetChildIDList(CObSeqIDList& list, const CObSeqID& parent, LONG childType);
    // The name is emptied first.
    int GetProjectName(const CObSeqID& id, std::string& name);
    // The header key of the object by name, type and the subclass text its type calls for.
    LONG FindObject(const CObSeqID& id);
    int GetObjAttributes(CObSeqID& id);
    int GetObjIDinfo(CObSeqID& id);
    int IsDefaultObject(const CObSeqID& id);
    int SetProjectName(const CObSeqID& id, const char* projectName, int create);
    int DeleteObject(const CObSeqDbID& id);
    int SetUserLock(const CObSeqID& id, int lock);
    int GetDependentList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink);
    int GetReferencedList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink);
    int IsResultInStudy(const CObSeqID& id);

    // --- The facade's own ---
    // The default object's name of the type from the facade's table (methods, sequence analysis
    // parameters, colour and mobility calibrations, projects), null for any other type. For
    // methods "TRMX-1" when no method "VUV-1" is stored. Constant text of the library.
    const char* GetDefaultObjectName(LONG objType);
    const char* GetDefaultProject();
    // Sorts in memory by the property, ascending unless `ascending` is 0, and rebuilds the list
    // from plain CObSeqID copies (the derived parts of typed identifiers are not kept). Elements
    // with equal keys keep no particular order. Another property leaves the order unspecified.
    static void SortList(CObSeqIDList& list, int ascending, PROPERTY property);

protected:
    // The connection when the manager is not on the GA database, else null.
    CDbBaseConnection* GetMDBConnection() const;
    // The connection when the manager is on the GA database, else null.
    CDbBaseConnection* GetGenstoreConnection() const;

    LONG m_nDatabaseID = 0;
    CDbBaseConnection* m_pConnection = nullptr;
};

// Writes a diagnostic text to the debugger output (platform/base/DebugTrace.h), cut to 511
// characters. The format follows the suite's printf rules.
void LogEventForDebuggingText(std::string_view text);

template <typename... Args>
void LogEventForDebugging(std::string_view format, const Args&... args)
{
    if (platform::IsDebugTraceEnabled())
        LogEventForDebuggingText(platform::Format(format, args...));
}
