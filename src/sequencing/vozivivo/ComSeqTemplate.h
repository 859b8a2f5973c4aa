#pragma once
// CComSeqTemplate: a stored reference template (object type 1007, identified by a CTemplateID).
// In the main database it is an object header with a tblTemplates row whose blob holds version
// 100 and the object's archive form; presence and listing look at the "<name>.asq" files of the
// "Seq" folder below the database directory, which a committed save creates. When the id names
// the laboratory database (database id modulo 1000 is 1) every storage operation is handed to the
// laboratory part, CImpGenstoreSeqTemplate.
//
// Results are long codes, 0 for success, unless stated.
#include <memory>
#include <string>

#include "dbase/storecore/BasePermStgObject.h"
#include "platform/base/File.h"
#include "sequencing/vozivivo/SeqTemplate.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CComSeqTemplate;
class CImpGenstoreSeqTemplate;
class CObSeqIDList;
class DbConnection;

// The version that starts the blob of a stored template.
constexpr int eSEQTEMPLATE_VERSION = 100;
int GetSeqTemplateVersion();

// The main-database storage of a template object.
class CSeqTemplateStorage : public CBasePermStgObject {
public:
    LONG Load(DbConnection* connection) override;
    LONG Save(DbConnection* connection) override;
    LONG CloneObject(TComSmartPtr<CBaseObject>& target) override;
    // Whether "<Seq folder>/<name>.asq" exists (the own id for null).
    int IsObjectPresent(const CObSeqID* id) override;
    // The ".asq" files of the Seq folder, database id 0; the query is not used.
    LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) override;
    LONG ReadObjectIDList(CObSeqIDList& list, const char* filter) override;

    CComSeqTemplate& Template();

private:
    // Binds the given connection, else the one bound before, else the id's database; raises
    // the storage error when there is none.
    void Bind(DbConnection* connection);
};

class CComSeqTemplate : public CBaseComObject {
public:
    static constexpr LONG StorageKey = 1;
    static constexpr LONG GenstoreKey = 2;
    static constexpr LONG LoadFailed = -30983;
    static constexpr LONG SaveFailed = -30940;
    static constexpr LONG CloneRefused = -30985;
    static constexpr LONG NoPart = -30993;

    CComSeqTemplate();
    ~CComSeqTemplate() override;

    // A new default header, the name "Default", an empty value, no laboratory part.
    void Init();
    LONG Clone(CComSeqTemplate& other);
    // Base state (id, flags, header) and value.
    CComSeqTemplate& operator=(CComSeqTemplate& other);

    LONG GetObjType() const override { return OBTYPE_TEMPLATE; }
    std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* id) const override;
    CObSeqID* GetObjID() override { return &m_id; }
    LONG SetDefaultValues() override;
    LONG Erase() override;
    LONG SetName(const CTemplateID& id);
    LONG GetName(CTemplateID& id) const;

    LONG GetSeqTemplate(CSeqTemplate& value) const;
    LONG SetSeqTemplate(const CSeqTemplate& value);

    LONG Load(DbConnection* connection);
    LONG Save(DbConnection* connection);
    LONG CloneObject(TComSmartPtr<CBaseObject>& other);
    int IsObjectPresent(const CObSeqID* id);
    LONG ReadObjectIDList(CObSeqIDList& list, const char* filter);

    // The laboratory part, made and bound on first use.
    CImpGenstoreSeqTemplate* GetGenstore();
    // Binds a laboratory part that made this object (the two then point at each other).
    void SetGenstore(CImpGenstoreSeqTemplate* part);
    CSeqTemplateStorage& Storage();

    // "<database directory>/Seq", made when missing; FALSE when it cannot be had or is no folder.
    static BOOL GetSeqDirectory(std::string& path);
    // Opens "<Seq folder>/<name>.asq": with create set made (truncated) for reading and writing,
    // else for reading. FALSE when the folder cannot be had, the name cannot be a file name, or
    // the open fails.
    BOOL GetSeqFile(platform::File& file, int create);

    void Serialize(platform::Archive& archive) override;
    BOOL ExportToYxFile(const char*) override { return FALSE; }
    BOOL ImportFromYxFile(const char*, LONG) override { return FALSE; }

    CTemplateID m_id;
    std::unique_ptr<CSeqTemplate> m_value;

    std::string ProjectName() const
    {
        std::string project;
        GetProjectString(project);
        return project;
    }

    // Whether the id names the laboratory database.
    bool IsLaboratory() const { return m_id.GetDatabaseID() % 1000 == 1; }

protected:
    std::unique_ptr<CBaseImpObject> CreateImpObject(LONG key) override;

private:
    CImpGenstoreSeqTemplate* m_genstoreOwner = nullptr;
};

using SeqTemplatePtr = TComSmartPtr<CComSeqTemplate>;
// A new initialised template object held by the pointer.
SeqTemplatePtr NewSeqTemplate(const std::string& name, LONG databaseId);
