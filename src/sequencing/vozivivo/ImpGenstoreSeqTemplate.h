#pragma once
// CImpGenstoreSeqTemplate: the laboratory part of a template object: one row of the laboratory
// table TemplateInfo per template (name in TemplateID, at most 24 characters; source, GC share,
// and the sequence and comment blobs). The object header of a laboratory template is not stored;
// each load rebuilds it. An id that names another database is handed back to the template's
// main-database storage.
#include <string>

#include "dbase/rowbase/DbResult.h"
#include "dbase/storecore/BaseGenstorePermStgObject.h"
#include "sequencing/vozivivo/ComSeqTemplate.h"

class TemplateInfo;

class CImpGenstoreSeqTemplate : public CBaseGenstorePermStgObject {
public:
    // TemplateID holds at most this many characters of the name.
    static constexpr size_t TemplateIDLength = 24;
    static constexpr LONG NoConnection = -30984;
    static constexpr LONG LoadFailed = -30965;
    static constexpr LONG SaveFailed = -30951;
    static constexpr LONG NoListConnection = -30978;

    CImpGenstoreSeqTemplate() = default;
    ~CImpGenstoreSeqTemplate() override = default;

    // Makes a template object of its own and becomes its laboratory part.
    void Init();
    // Binds to an existing template object.
    void Init(CComSeqTemplate* owner);

    CComSeqTemplate* GetSeqTemplatePtr() { return m_template; }
    LONG GetSeqTemplate(CSeqTemplate& value) const { return m_template->GetSeqTemplate(value); }
    LONG SetSeqTemplate(const CSeqTemplate& value) { return m_template->SetSeqTemplate(value); }
    LONG Erase() override;
    LONG SetName(const CTemplateID& id) { return m_template->SetName(id); }

    LONG Load(DbConnection* connection) override;
    LONG Save(DbConnection* connection) override;
    LONG CloneObject(TComSmartPtr<CBaseObject>& other) override { return m_template->CloneObject(other); }
    int IsObjectPresent(const CObSeqID* id) override;
    LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) override;
    LONG ReadObjectIDList(CObSeqIDList& list, const char* filter) override;

    static DBERR LoadTemplate(DbConnection& connection, LONG number, CSeqTemplate& value);
    static DBERR SaveExistingTemplate(DbConnection& connection, LONG number, const CSeqTemplate& value);
    static DBERR SaveNewTemplate(TemplateInfo& row, const CSeqTemplate& value);
    static DBERR SaveTemplateInfo(TemplateInfo& row, const CSeqTemplate& value);
    // The TemplateNo of the first row whose TemplateID equals the name ignoring case; -1.
    LONG TemplateIDExists(DbConnection* connection, const std::string& name);

private:
    // The given connection, else the one bound before, else the id's database; kept when found.
    DbConnection* Bind(DbConnection* connection);

    CComSeqTemplate* m_template = nullptr;
    DbConnection* m_pDbConnection = nullptr;
    SeqTemplatePtr m_ownTemplate;
};
