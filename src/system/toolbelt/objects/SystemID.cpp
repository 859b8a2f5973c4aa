#include "system/toolbelt/objects/SystemID.h"

#include "platform/base/Collation.h"

namespace {

std::string Capped(std::string_view text)
{
    return std::string(text.substr(0, CSystemID::MaxTextLength));
}

} // namespace

CSystemID::CSystemID()
{
    SetObToken(DefaultToken);
    SetDefaultID(nullptr);
}

CSystemID::CSystemID(LONG number, const char* name)
{
    SetObToken(number);
    SetObType(number);
    SetDefaultID(name);
}

void CSystemID::SetUserName(std::string_view text) { m_userName = Capped(text); }
void CSystemID::SetCompanyName(std::string_view text) { m_companyName = Capped(text); }
void CSystemID::SetSerialNumber(std::string_view text) { m_serialNumber = Capped(text); }

void CSystemID::SetDefaultID(const char* name)
{
    SetObType(OBTYPE_SYSTEM);
    SetObName(name != nullptr ? name : "Default");
    m_version.SetDefaultValues();
    m_userName = "Orvane";
    m_companyName = "Orvane Tessaly, Inc.";
    m_serialNumber = "None";
}

const CSystemID* CSystemID::SameTypeSystem(const CObSeqID& other) const
{
    if (other.GetObType() != GetObType()) {
        return nullptr;
    }
    return dynamic_cast<const CSystemID*>(&other);
}

bool CSystemID::Equals(const CObSeqID& other) const
{
    const CSystemID* system = SameTypeSystem(other);
    return system != nullptr && platform::CollateCompare(GetObName(), other.GetObName()) == 0
        && m_version == system->m_version;
}

bool CSystemID::operator>=(const CObSeqID& other) const
{
    if (CObSeqID::operator>(other)) {
        return true;
    }
    const CSystemID* system = SameTypeSystem(other);
    return system != nullptr && m_version >= system->m_version;
}

bool CSystemID::operator>(const CObSeqID& other) const
{
    if (CObSeqID::operator>(other)) {
        return true;
    }
    const CSystemID* system = SameTypeSystem(other);
    return system != nullptr && m_version > system->m_version;
}

bool CSystemID::operator<=(const CObSeqID& other) const
{
    if (CObSeqID::operator<(other)) {
        return true;
    }
    const CSystemID* system = SameTypeSystem(other);
    return system != nullptr && m_version <= system->m_version;
}

bool CSystemID::operator<(const CObSeqID& other) const
{
    if (CObSeqID::operator<(other)) {
        return true;
    }
    const CSystemID* system = SameTypeSystem(other);
    return system != nullptr && m_version < system->m_version;
}

std::unique_ptr<CObSeqID> CSystemID::CloneID() const
{
    return std::make_unique<CSystemID>(*this);
}

void CSystemID::CopyID(CObSeqID& target) const
{
    auto* system = dynamic_cast<CSystemID*>(&target);
    if (system != nullptr && target.GetObType() == GetObType()) {
        *system = *this;
    } else {
        target.CObSeqID::operator=(*this);
    }
}

void CSystemID::SetDefaultValues()
{
    SetDefaultID(nullptr);
}
