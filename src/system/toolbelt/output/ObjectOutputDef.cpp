#include "system/toolbelt/output/ObjectOutputDef.h"

#include "platform/base/Archive.h"

CObjectOutputDef& CObjectOutputDef::operator=(const CObjectOutputDef& other)
{
    m_option1 = other.m_option1;
    m_option2 = other.m_option2;
    return *this;
}

void CObjectOutputDef::SetDefaultValues()
{
    m_option1 = 1;
    m_option2 = 1;
}

CObjectOutputDef* CObjectOutputDef::CreateClone() const
{
    return new CObjectOutputDef(*this);
}

void CObjectOutputDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version << m_option1 << m_option2;
        return;
    }
    LONG version = 0;
    archive >> version;
    if (version == Version) {
        archive >> m_option1 >> m_option2;
    }
}
