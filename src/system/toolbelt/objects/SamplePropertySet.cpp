#include "system/toolbelt/objects/SamplePropertySet.h"

#include <string_view>

#include "platform/base/Archive.h"

YxSamplePropertySet& YxSamplePropertySet::operator=(const YxDictionary& properties)
{
    YxDictionary::operator=(properties);
    return *this;
}

YxSamplePropertySet& YxSamplePropertySet::SetName(const char* name)
{
    m_name = name != nullptr ? name : "";
    return *this;
}

void YxSamplePropertySet::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << std::string_view(m_name);
        YxDictionary::Serialize(archive);
        return;
    }
    std::string name;
    archive >> name;
    YxDictionary::Serialize(archive);
    m_name = std::move(name);
}
