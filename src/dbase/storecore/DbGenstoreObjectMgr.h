#pragma once
// CDbGenstoreObjectMgr: the catalogue face of the GA (laboratory) database, so that the object
// manager facade can route to it as to the main catalogue. The GA database has no object
// headers: the catalogue knows four object types and one project ("Default"), offers DNA
// templates as selectable objects, can list the samples of experiments, and answers every other
// catalogue question with a neutral value. It never writes.
//
// Like the main catalogue it is built per call and never owns or closes its connection.
#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "platform/base/WinTypes.h"

class CBaseQuery;
class CObSeqID;
class CObSeqIDList;
class CProjectID;

class CDbGenstoreObjectMgr {
public:
    // Result codes of the listings.
    static constexpr LONG ResultSuccess = 0;
    static constexpr LONG ResultNoConnection = -30983;
    static constexpr LONG ResultNoMemory = -30993;
    static constexpr LONG ResultTypeNotListed = -30996;
    // The database id until a connection is known.
    static constexpr LONG DefaultDatabaseID = 1;
    static constexpr const char* ProjectName = "Default";

    // Database id 1 and the connection; without one (null) the process default GA database is
    // opened as a system database. With a connection the database id is the connection's own.
    explicit CDbGenstoreObjectMgr(DbConnection* connection = nullptr);
    CDbGenstoreObjectMgr(const CDbGenstoreObjectMgr&) = default;
    CDbGenstoreObjectMgr& operator=(const CDbGenstoreObjectMgr&) = default;
    virtual ~CDbGenstoreObjectMgr();

    // What the constructor does, on an existing catalogue.
    void SetDatabase(DbConnection* connection);
    LONG GetDatabaseID() const { return m_nDatabaseID; }
    DbConnection* GetDatabaseConnection() const { return m_pConnection; }

    // The main catalogue's naming rules on the GA type table.
    std::string GetObjTypeName(LONG objType, E_OTNSTYLE style) const;
    // Empties the list, then one plain identifier per GA type, in table order.
    void GetListOfAllObjectTypes(CObSeqIDList& list, int shortNames) const;
    // Empties the list and appends the one project, "Default"; 0.
    LONG GetProjectNameList(CObSeqIDList& list) const;

    // By the query's first object type: templates (1007) are listed, sample data (10001) lists
    // nothing (0), any other type gives ResultTypeNotListed. With `clear` the list is emptied
    // first.
    LONG GetObjectIDList(CObSeqIDList& list, const CBaseQuery& query, int clear);
    // GetObjectIDList with a query of the type (the project does not restrict the GA objects).
    LONG GetSelectionList(LONG objType, CObSeqIDList& list, const CProjectID* project);
    // Appends one CTemplateID per template, in table order (number field: TemplateNo). The
    // query's conditions are not used.
    LONG GetSeqTemplateList(CObSeqIDList& list, const CBaseQuery& query);
    // Appends one CSampleDataID per experiment sample (number field: ExperNo), restricted to the
    // query's instrument when its instrument filter is on (nothing when no such instrument).
    LONG GetSeqSampleDataList(CObSeqIDList& list, const CBaseQuery& query);

    // Neutral answers: the GA database has no headers or relationships.
    LONG FindParent(const CObSeqID& id, CObSeqID& parent);
    int GetChildIDList(CObSeqIDList& list, const CObSeqID& parent, LONG childType);
    LONG FindObject(const CObSeqID& id);
    // 1, the identifier unchanged.
    int GetObjAttributes(CObSeqID& id);
    // The name "Default"; 0.
    int GetProjectName(const CObSeqID& id, std::string& name);

    // Sorts by object name ascending ignoring case, whatever `ascending` and `property` say; the
    // list is rebuilt from plain CObSeqID copies.
    void SortList(CObSeqIDList& list, int ascending, int property);

protected:
    // Sets the identifier's number field to the type and, for a GA type, its name; the database
    // id is left alone.
    void GetObjTypeID(LONG objType, CObSeqID& id, int shortName) const;

    LONG m_nDatabaseID = DefaultDatabaseID;
    DbConnection* m_pConnection = nullptr;
};
