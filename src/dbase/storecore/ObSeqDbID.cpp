#include "dbase/storecore/ObSeqDbID.h"

namespace {

const char* SubclassTextOf(LONG objectType)
{
    return objectType == OBTYPE_SAMPLE_DATA ? CObSeqDbID::SampleDataSubclassText : CObSeqDbID::NoSubclassText;
}

} // namespace

CObSeqDbID::CObSeqDbID() = default;

CObSeqDbID::CObSeqDbID(const CObSeqID& id) : CObSeqID(id), m_strSubclassData(SubclassTextOf(id.GetObType())) {}

CObSeqDbID::CObSeqDbID(const CSampleDataID& id) : CObSeqID(id), m_strSubclassData(SampleDataSubclassText) {}

CObSeqDbID::CObSeqDbID(const char* name, LONG objectType, const char* subclassText)
{
    // The text given is taken first and then replaced by the one the type calls for, as every
    // identifier this class builds carries the text of its type.
    m_strSubclassData = subclassText != nullptr ? subclassText : NoSubclassText;
    if (objectType == OBTYPE_SAMPLE_DATA) {
        *this = CSampleDataID(name);
    } else {
        SetObName(name);
        SetObType(objectType);
        m_strSubclassData = NoSubclassText;
    }
}

CObSeqDbID& CObSeqDbID::operator=(const CObSeqID& id)
{
    if (id.GetObType() == OBTYPE_SAMPLE_DATA) {
        return *this = CSampleDataID(id.GetObName().c_str());
    }
    CObSeqID::operator=(id);
    m_strSubclassData = NoSubclassText;
    m_nIdObHeader = 0;
    return *this;
}

CObSeqDbID& CObSeqDbID::operator=(const CSampleDataID& id)
{
    CObSeqID::operator=(id);
    m_strSubclassData = SampleDataSubclassText;
    m_nIdObHeader = 0;
    return *this;
}

CObSeqDbID::operator CSampleDataID() const
{
    CSampleDataID data(GetObName().c_str());
    data.SetTimeStamp(GetTimeStamp());
    data.SetObBarCode(GetObBarCode().c_str());
    return data;
}

std::unique_ptr<CObSeqID> CObSeqDbID::CreateNewID() const
{
    std::unique_ptr<CObSeqID> id = CObSeqID::CreateNewID(GetObType());
    if (GetObType() == OBTYPE_SAMPLE_DATA) {
        if (auto* data = dynamic_cast<CSampleDataID*>(id.get())) {
            *data = static_cast<CSampleDataID>(*this);
            return id;
        }
    }
    CObSeqID::CopyID(*id);
    return id;
}

OBSEQTYPE CObSeqDbID::ObSeqType() const
{
    return OBSEQTYPE_DBID;
}

std::unique_ptr<CObSeqID> CObSeqDbID::CloneID() const
{
    return std::make_unique<CObSeqDbID>(*this);
}

void CObSeqDbID::CopyID(CObSeqID& target) const
{
    if (auto* other = dynamic_cast<CObSeqDbID*>(&target)) {
        *other = *this;
        return;
    }
    CObSeqID::CopyID(target);
}
