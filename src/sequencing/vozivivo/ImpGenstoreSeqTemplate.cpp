#include "sequencing/vozivivo/ImpGenstoreSeqTemplate.h"

#include <strings.h>

#include <vector>

#include "dbase/genstore/TemplateInfo.h"
#include "dbase/storecore/PermStgObject.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/TComObject.h"

namespace {

// A blob column's bytes as text; false when the read fails.
template <class Length, class Read>
bool ReadBlobText(Length length, Read read, std::string& text)
{
    text.clear();
    const std::int32_t size = length();
    if (size <= 0) {
        return true;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (read(bytes.data()) != DBERR_SUCCESS) {
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

DbConnection* CImpGenstoreSeqTemplate::Bind(DbConnection* connection)
{
    DbConnection* bound = InitDbConnection(connection != nullptr ? connection : m_pDbConnection);
    if (bound != nullptr) {
        m_pDbConnection = bound;
    }
    return bound;
}

void CImpGenstoreSeqTemplate::Init()
{
    m_ownTemplate = NewSeqTemplate("Default", 0);
    m_template = m_ownTemplate.Get();
    CBaseImpObject::Init(m_template);
    m_template->SetGenstore(this);
}

void CImpGenstoreSeqTemplate::Init(CComSeqTemplate* owner)
{
    m_template = owner;
    CBaseImpObject::Init(owner);
}

LONG CImpGenstoreSeqTemplate::Erase()
{
    m_template->Erase();
    return 0;
}

LONG CImpGenstoreSeqTemplate::Load(DbConnection* connection)
{
    CComSeqTemplate& object = *m_template;
    if (!object.IsLaboratory()) {
        return object.Storage().Load(nullptr);
    }
    if (object.GetObjHeader() == nullptr) {
        const std::string name = object.m_id.GetObName();
        const LONG databaseId = object.m_id.GetDatabaseID();
        const LONG number = object.m_id.GetObToken();
        object.Init();
        object.m_id.SetObName(name);
        object.m_id.SetDatabaseID(databaseId);
        object.m_id.SetObToken(number);
    }
    std::string system;
    CSystemManager().GetSystemIDString(system);
    object.GetObjHeader()->SetCreateValues("Default", system.c_str(), nullptr);
    DbConnection* db = Bind(connection);
    if (db == nullptr) {
        return NoConnection;
    }
    CSeqTemplate value;
    LONG result = 0;
    if (LoadTemplate(*db, object.m_id.GetObToken(), value) != DBERR_SUCCESS) {
        result = LoadFailed;
    } else {
        CObjInfo info;
        object.GetObjHeader()->GetObjInfo(info);
        info.SetNote(value.strComment);
        object.GetObjHeader()->SetObjInfo(info);
    }
    object.m_value = std::make_unique<CSeqTemplate>(value);
    object.SetModified(FALSE);
    object.SetLoaded(TRUE);
    return result;
}

DBERR CImpGenstoreSeqTemplate::LoadTemplate(DbConnection& connection, LONG number, CSeqTemplate& value)
{
    value.SetDefaultValues();
    TemplateInfo row(connection);
    const DBERR found = row.GetRow(number);
    if (found != DBERR_SUCCESS) {
        return found;
    }
    DBERR result = DBERR_SUCCESS;
    if (!ReadBlobText([&] { return row.GetSequenceLength(); }, [&](unsigned char* b) { return row.GetSequence(b); },
                      value.strSequence)) {
        result = DBERR_QUERY_FAILED;
        value.strSequence.clear();
    }
    if (!ReadBlobText([&] { return row.GetTheCommentLength(); }, [&](unsigned char* b) { return row.GetTheComment(b); },
                      value.strComment)) {
        value.strComment.clear();
    }
    value.strSource = row.GetTemplateSource();
    value.dPercentGC = row.GetPctGC();
    return result;
}

LONG CImpGenstoreSeqTemplate::Save(DbConnection* connection)
{
    CComSeqTemplate& object = *m_template;
    if (!object.IsLaboratory()) {
        return object.Storage().Save(nullptr);
    }
    CSeqTemplate value;
    object.GetSeqTemplate(value);
    if (object.GetObjHeader() != nullptr) {
        CObjInfo info;
        object.GetObjHeader()->GetObjInfo(info);
        info.SetNote(value.strComment);
        object.GetObjHeader()->SetObjInfo(info);
    }
    DbConnection* db = Bind(connection);
    if (db == nullptr) {
        return NoConnection;
    }
    LONG number = object.m_id.GetObToken();
    if (number < 1) {
        number = TemplateIDExists(db, object.m_id.GetObName());
        if (number > 0) {
            object.m_id.SetObToken(number);
        } else {
            number = 0;
        }
    }
    // One transaction: a new row is numbered first (which adds it) and then filled, and a
    // failure in between must not leave the numbered row behind.
    const std::string templateID = object.m_id.GetObName().substr(0, TemplateIDLength);
    const LONG saved = storecore::SaveAsOneTransaction(*db, [&](DbConnection& connection) -> LONG {
        if (number > 0) {
            return SaveExistingTemplate(connection, number, value) == DBERR_SUCCESS ? 1 : 0;
        }
        TemplateInfo row(connection);
        const std::int32_t fresh = row.NcAutonumberTemplateNo();
        if (fresh <= 0 || row.GetRow(fresh) != DBERR_SUCCESS) {
            return 0;
        }
        row.SetTemplateID(templateID.c_str());
        object.m_id.SetObToken(0);
        return SaveTemplateInfo(row, value) == DBERR_SUCCESS && row.UpdateRow() == DBERR_SUCCESS ? 1 : 0;
    });
    const DBERR result = saved != 0 ? DBERR_SUCCESS : DBERR_UPDATE_FAILED;
    object.SetModified(FALSE);
    object.SetLoaded(TRUE);
    return result == DBERR_SUCCESS ? 0 : SaveFailed;
}

DBERR CImpGenstoreSeqTemplate::SaveExistingTemplate(DbConnection& connection, LONG number, const CSeqTemplate& value)
{
    TemplateInfo row(connection);
    const DBERR found = row.GetRow(number);
    if (found != DBERR_SUCCESS) {
        return found;
    }
    const DBERR filled = SaveTemplateInfo(row, value);
    return filled == DBERR_SUCCESS ? row.UpdateRow() : filled;
}

DBERR CImpGenstoreSeqTemplate::SaveNewTemplate(TemplateInfo& row, const CSeqTemplate& value)
{
    const DBERR filled = SaveTemplateInfo(row, value);
    return filled == DBERR_SUCCESS ? row.AddNewRow() : filled;
}

DBERR CImpGenstoreSeqTemplate::SaveTemplateInfo(TemplateInfo& row, const CSeqTemplate& value)
{
    const DBERR sequence = row.SetSequence(Bytes(value.strSequence), static_cast<std::int32_t>(value.strSequence.size()));
    if (sequence != DBERR_SUCCESS) {
        return sequence;
    }
    row.SetPctGC(static_cast<float>(value.dPercentGC));
    row.SetTemplateSource(value.strSource.c_str());
    return row.SetTheComment(Bytes(value.strComment), static_cast<std::int32_t>(value.strComment.size()));
}

LONG CImpGenstoreSeqTemplate::TemplateIDExists(DbConnection* connection, const std::string& name)
{
    if (name.empty()) {
        return -1;
    }
    DbConnection* db = Bind(connection);
    if (db == nullptr) {
        return -1;
    }
    TemplateInfo table(*db);
    table.ClearFilter();
    LONG found = -1;
    for (DBERR read = table.GetSubsetRows(); read == DBERR_SUCCESS; read = table.GetNextRow()) {
        if (strcasecmp(table.GetTemplateID(), name.c_str()) == 0) {
            found = table.GetTemplateNo();
            table.EndFetch();
            break;
        }
    }
    return found;
}

int CImpGenstoreSeqTemplate::IsObjectPresent(const CObSeqID* id)
{
    const CObSeqID& asked = id != nullptr ? *id : m_template->m_id;
    if (asked.GetDatabaseID() % 1000 == 1) {
        return TemplateIDExists(nullptr, asked.GetObName()) >= 0 ? TRUE : FALSE;
    }
    return m_template->Storage().IsObjectPresent(&asked);
}

LONG CImpGenstoreSeqTemplate::ReadObjectIDList(CObSeqIDList& list, CDbIdQuery&)
{
    return ReadObjectIDList(list, static_cast<const char*>(nullptr));
}

LONG CImpGenstoreSeqTemplate::ReadObjectIDList(CObSeqIDList& list, const char*)
{
    list.Destroy();
    DbConnection* db = Bind(nullptr);
    if (db == nullptr) {
        return NoListConnection;
    }
    TemplateInfo table(*db);
    table.ClearFilter();
    for (DBERR read = table.GetSubsetRows(); read == DBERR_SUCCESS; read = table.GetNextRow()) {
        auto id = std::make_unique<CTemplateID>(table.GetTemplateID());
        id->SetObToken(table.GetTemplateNo());
        id->SetDatabaseID(m_template->m_id.GetDatabaseID());
        list.AddTail(id.release());
    }
    return 0;
}
