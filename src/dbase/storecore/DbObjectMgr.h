#pragma once
// CDbObjectMgr: the catalogue of the objects stored in a main database. Every object has one row
// in tblObHeader (name, type, barcode, subject id, subclass text, attribute flags, projects,
// date); objects are linked by rows of tblObRelationship and grouped in projects (tblProject).
// The catalogue creates headers, finds objects by name, type, subclass text, barcode or key,
// lists them for selection, answers parent, child, dependency and study questions, manages
// projects, locks and renames objects, and deletes objects with all their data rows (the
// deletion cascade is kept in a source of its own). The object data itself is written by the
// persistent objects.
//
// A catalogue is built per call on the stack. It never owns or closes its connection; made
// without one, it opens the process default system database on its first database access and
// keeps that connection for its later calls.
//
// Results: int operations 1 for success or yes and 0 otherwise; long operations a header key, a
// project key or 0 (the listings 0). Listings append new identifiers that the list then owns.
// Errors the catalogue raises are written to the error report stream (YxErr) and thrown with
// YxeThrow (a YxeException the caller catches); reported errors go through YxeReport and the
// operation goes on with its stated result.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbObRelationship.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "platform/base/WinTypes.h"

class CDbQuery;
class CObSeqID;
class CObSeqIDList;
class CProjectID;
class ObHeader;
class YxDictionary;

// How an object type is named: 1 the short name, 2 the long name in the singular (without one
// final "s"), anything else the long name.
enum E_OTNSTYLE : int {
    OTN_LONG = 0,
    OTN_SHORT = 1,
    OTN_LONG_SINGULAR = 2,
};

// The typed listing's list: it owns its identifiers.
using CObSeqDbIDList = std::vector<std::unique_ptr<CObSeqDbID>>;

class CDbObjectMgr {
public:
    // The name of an object type that is not in the catalogue's table.
    static constexpr const char* UnknownTypeName = "<Unknown type>";
    // The key and name of the default project.
    static constexpr LONG DefaultProjectID = 1;
    static constexpr const char* DefaultProjectName = "Default";

    // With a connection, its own database id; without one (null), the default system database is
    // opened on first use.
    explicit CDbObjectMgr(DbConnection* connection = nullptr);
    CDbObjectMgr(const CDbObjectMgr&) = default;
    CDbObjectMgr& operator=(const CDbObjectMgr&) = default;
    virtual ~CDbObjectMgr();

    DbConnection* GetDbConnection() const { return m_pConnection; }
    LONG GetDatabaseID() const { return m_nDatabaseID; }

    // --- Type vocabulary (no database access) ---
    // Sets the identifier's number field (token) to the type; for a type of the table also its
    // name (short or long) and this catalogue's database id.
    void GetObjTypeID(LONG objType, CObSeqID& id, int shortName) const;
    // UnknownTypeName for a type not in the table.
    std::string GetObjTypeName(LONG objType, E_OTNSTYLE style) const;
    // Empties the list, then one plain identifier per type of the table, in table order.
    void GetListOfAllObjectTypes(CObSeqIDList& list, int shortNames) const;

    // --- Default objects ---
    // The default object's name of the type, or null. For methods (3001) "TRMX-1" when no method
    // "VUV-1" is stored. The text is constant and stays valid.
    const char* GetDefaultObjectName(LONG objType);
    const char* GetDefaultProject();
    // DefaultProjectID for projects (no database access); 0 for a type without a default name;
    // else the header key of the default object (0 when it is not stored).
    LONG GetDefaultObjectID(LONG objType);
    // 1 when the type has a default name and the identifier's name equals it (case counts).
    int IsDefaultObject(const CObSeqID& id);

    // --- Finding ---
    // Grid filter sets (15003): the GridFilterSetID of the first set of that name. Any other
    // type: the key of the first header with that name, type and subclass text (null: "0").
    LONG FindObject(const char* name, LONG objType, const char* subclassText);
    // The key of the first header of the type with that barcode (null: empty).
    LONG FindObject(LONG objType, const char* barcode);
    // The object's key by name, type and subclass text. With a relationship, the target of the
    // object's first relationship of that type instead: the relationship gets the target's
    // identifier (SetTargetID) and the result is the target's key; 0 when the object has no such
    // relationship or the target's header is missing.
    LONG FindObject(const CObSeqDbID& id, CDbObRelationship* relationship);
    // The object's parent (relationship type 1): fills `parent` from the parent's header and
    // returns its key; 0 when there is none. A catalogue without a connection opens the database
    // of the identifier's database id.
    LONG FindParent(const CObSeqID& id, CObSeqID& parent);
    // The name (and type, when asked) of the header with that key; 0 when there is none.
    int GetObjectName(LONG key, std::string& name, LONG* objType);
    // When exactly one object, hidden or not, has the identifier's name and type: its attribute
    // flags into the identifier (GetObjAttributes) or the whole identifier (GetObjIDinfo), 1.
    // Else 0 (the identifier keeps only the top 8 bits of its flags).
    int GetObjAttributes(CObSeqID& id);
    int GetObjIDinfo(CObSeqID& id);
    // 1 when the first header with the identifier's name and type is a fragment result in at
    // least one study.
    int IsResultInStudy(const CObSeqID& id);

    // --- Listings ---
    // The headers the query selects, hidden ones only when the query shows them, in the order
    // the database returns them. The plain form appends identifiers of the types' own classes;
    // the typed form CObSeqDbIDs with their header keys. With `clear` the list is emptied first.
    LONG GetObjectIDList(CObSeqIDList& list, const CDbQuery& query, int clear);
    LONG GetObjectIDList(CObSeqDbIDList& list, const CDbQuery& query, int clear);
    // The objects that are not hidden with that name (null: any), type (0: any) and project
    // (null or unnamed: any), as a new list owned by the caller. `extra` is not used.
    std::unique_ptr<CObSeqDbIDList> GetObjectList(const char* name, LONG objType, const CProjectID* project,
                                                  const char* extra);
    // Empties the list; the objects of the type with that barcode (null: empty; the first 128
    // characters compared, case counting) that are not hidden, in the project when it has a name
    // and exists.
    LONG GetObjectIDList(CObSeqIDList& list, LONG objType, const char* barcode, const CProjectID* project);
    // Empties the list; the objects of the type (and project, as above) with a barcode that are
    // not hidden.
    LONG GetBarcodeObjIDList(CObSeqIDList& list, LONG objType, const CProjectID* project);
    // Empties the list; the objects of the type (0: any) in the project (unnamed: any) that are
    // not hidden, sorted by name ignoring case, as plain CObSeqID. Samples (10000) and fragment
    // results (10008) are listed by GetResultSelectionList.
    LONG GetSelectionList(LONG objType, CObSeqIDList& list, const CProjectID* project);
    // Empties the list; one CSampleID per result of the type in the project that is not hidden,
    // sorted by name ignoring case: the result's name, date and barcode with the name of the
    // sample data it came from (empty when none). Nothing when no result has a parent.
    LONG GetResultSelectionList(CObSeqIDList& list, const CProjectID* project, LONG resultType);
    // Empties the dictionary; then result name -> parent name for every relationship whose
    // source is an object of the type (in the project, when it has a name) and whose target is
    // sample data, both names known and not empty.
    LONG GetChildParentRelationship(LONG objType, YxDictionary& dictionary, const CProjectID* project);
    // Appends the objects of the child type that have a relationship (of any type) to the
    // parent; their number. 0 when the parent is not stored.
    int GetChildIDList(CObSeqIDList& list, const CObSeqDbID& parent, LONG childType);
    // The related objects that the relationship handler of the identifier's type finds; their
    // number, 0 when the type has no handler. The second form sums over `count` types in order.
    int GetObjectRelationshipList(CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type);
    int GetObjectRelationshipList(CDbObRelationshipList& list, const CObSeqID& id, const EREL_TYPE* types,
                                  int count);
    // Clones of the targets of the dependent (7) or referenced (6) relationships; canUnlink 1
    // when any of them can be unlinked. Their number.
    int GetDependentList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink);
    int GetReferencedList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink);
    // Empties the list; one identifier (type 15003) per active grid filter set, in table order.
    void GetFilterSetObjectList(CObSeqIDList& list);
    // Empties the list; one CProjectID per project, ordered by name.
    LONG GetProjectNameList(CObSeqIDList& list);

    // --- Creating and changing ---
    // A new header row (default project, subclass text null: "0") and, with a parent
    // relationship (type 1 only), the row that links it to its parent, in one transaction.
    // Raises an error when the object exists, the relationship is not of type 1, the parent is
    // not stored or the rows cannot be written. The check and the writes hold the database's lock
    // on the name (NameClaim.h): of two workstations creating the same object at once, the
    // second is told that it exists. The new header key.
    LONG CreateHeader(const char* name, LONG objType, const char* barcode, const char* subjectId,
                      const char* subclassText, const CDbObRelationship* parent = nullptr);
    LONG CreateHeader(const CObSeqDbID& id, const CDbObRelationship* parent = nullptr);
    // Sets (lock non-zero) or clears the user-lock bit (8) of the object; 1 when the flags are
    // as asked (also when nothing had to change), 0 when not exactly one object matches or the
    // update fails.
    int SetUserLock(const CObSeqID& id, int lock);
    // Every header of the type with the old name gets the new one; 1 when the update succeeds.
    int RenameObject(LONG objType, const char* oldName, const char* newName);
    // Names are not referenced anywhere else: does nothing, 0.
    int UpdateObjectNameReferences(LONG objType, const char* oldName, const char* newName);

    // --- Projects ---
    // The key of the first project of that name; 0 when none.
    LONG GetProjectID(const char* name);
    // The name of the object's last-edit project; 0 when the object or project is missing.
    int GetProjectName(const CObSeqID& id, std::string& name);
    // Null: creates the first free name of "New Project", "New Project 2", ... An existing name
    // is returned without creating anything; an empty one returns empty text. The project name.
    // The search and the new row hold the database's lock on the project names (NameClaim.h), so
    // two workstations never create the same name.
    std::string CreateNewProject(const char* name);
    // Makes the project the object's last-edit project, creating it when `create` is set; 1 when
    // done.
    int SetProjectName(const CObSeqID& id, const char* projectName, int create);
    // Every project with the old name gets the new one; 1 when the update succeeds.
    int RenameProject(const char* oldName, const char* newName);
    // Moves the project's objects to the default project and deletes the project, in one
    // transaction; 1 when done.
    int DeleteProject(LONG projectKey);

    // --- Deleting, damage scan, subject ids (implemented with the deletion cascade) ---
    int DeleteObject(LONG key, LONG objType, bool relationships, bool full);
    int DeleteObject(const char* name, LONG objType, const char* subclassText);
    int DeleteObject(const CObSeqDbID& id);
    void GetBadObjectList(CObSeqIDList& list);
    int ConvertIIDtoSID();

protected:
    int TransferSampleNameToSubjectID();
    // Empties the list; one CTemplateID per ".asq" file of the folder "Seq" of the system
    // database directory, named by the file name without extension, dated by its last write.
    void GetSeqTemplateList(CObSeqIDList& list);
    // Removes the ".asq" file of a deleted template from that folder.
    static void RemoveSeqTemplateFile(const std::string& name);

    // The connection, the default system database opened now when there is none yet (null
    // when it cannot be opened). Every operation that touches the database starts with it.
    DbConnection* OpenConnection();
    // Fills the identifier from the header row; the subclass text only into a CObSeqDbID.
    void FillInObSeqID(CObSeqID& id, ObHeader& header) const;

    LONG m_nDatabaseID = 0;
    DbConnection* m_pConnection = nullptr;

private:
    // The listing of GetObjectIDList: hands each selected header to `take`.
    template <class Take>
    void ListHeaders(const CDbQuery& query, bool readKey, Take take);
    int GetRelatedTargets(CObSeqIDList& list, const CObSeqID& id, EREL_TYPE type, int& canUnlink);
    // The target of the source's first relationship of the type with its header row read into
    // `header`; 0 when there is none or its header is missing. The caller holds the lock.
    LONG ReadRelatedHeader(LONG source, EREL_TYPE type, ObHeader& header);
    int ReadObjectInfo(CObSeqID& id, bool wholeId);
};

// What the catalogues of both database kinds share.
namespace storecore {

// One row of a catalogue's type table.
struct ObjectTypeEntry {
    LONG type;
    const char* longName;
    const char* shortName;
};

const ObjectTypeEntry* FindObjectType(std::span<const ObjectTypeEntry> table, LONG type);
// The name of the type in the style: UnknownTypeName for a type not in the table, the short name
// for OTN_SHORT, else the long name, for OTN_LONG_SINGULAR without one final "s" or "S" (except
// for the parameter sets 1002 and 1011).
std::string ObjectTypeName(std::span<const ObjectTypeEntry> table, LONG type, E_OTNSTYLE style);
// Replaces the list's content by one id per type of the table, in the table's order, each filled
// in by `describe`.
void ListObjectTypes(std::span<const ObjectTypeEntry> table, CObSeqIDList& list,
                     const std::function<void(LONG type, CObSeqID& id)>& describe);

// Sorts by object name ignoring case and rebuilds the list from plain CObSeqID copies (the
// derived parts of typed identifiers are not kept).
void SortListByName(CObSeqIDList& list);

// The identifier in its catalogue form: a CObSeqDbID is taken as it is, any other identifier is
// wrapped (its subclass text then follows its type).
CObSeqDbID AsCatalogueID(const CObSeqID& id);

} // namespace storecore
