#pragma once
// CBasePermStgObject: the base of the storage objects of the main database. It stands beside the
// stored business object (a CBaseComObject) as one of its implementation objects: the business
// object holds the data, its id and its dirty and loaded flags, which this base reads through its
// owner; the concrete storage class of each object type adds loading, saving, cloning and the
// object-file export and import.
//
// Exports share one envelope, the object file (ObjectFile.h): an object type's export writes its
// archive into a CMemArchive and hands it to SaveToDisk with its type code; its import gets the
// archive back through LoadFromDisk and places the restored object in the chosen project
// (SetProjectInBlob, ProjectInBlob.h).
#include <memory>
#include <string>

#include "dbase/storecore/OwnedPermStg.h"
#include "dbase/storecore/PermStgObject.h"
#include "platform/base/WinTypes.h"

class CBaseComObject;
class CMemArchive;

class CBasePermStgObject : public storecore::OwnedPermStg<CPermStgObject> {
public:
    CBasePermStgObject() = default;
    ~CBasePermStgObject() override = default;

    // Placeholders that signal a missing override with a warning message box (no caption) and,
    // for export and import, 0.
    virtual void DisplayProperties();
    virtual int ExportToYxFile(const char* path);
    virtual int ImportFromYxFile(const char* path, LONG projectId);

    // Binds to the business object.
    using OwnedPermStg::Init;
    void Init(CBaseComObject* owner);

    // The display name of the database that holds the object (its file name, or the data-source
    // name); empty without an id.
    std::string GetDatabaseName();

protected:
    // Object files (ObjectFile.h): path gets the type's extension and so changes for the caller.
    static void StickOnAppropriateYxExtension(std::string& path, LONG type);
    static int SaveToDisk(std::string& path, CMemArchive& archive, LONG type, int append);
    static int LoadFromDisk(const char* path, CMemArchive& archive, LONG type);
    // The header key of the first stored object with the id's type and name, whatever its
    // project; 0 when there is none.
    static LONG FindObject(DbConnection* connection, const CObSeqID& id);
};
