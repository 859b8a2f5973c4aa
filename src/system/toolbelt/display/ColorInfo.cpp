#include "system/toolbelt/display/ColorInfo.h"

#include "platform/base/Archive.h"

void CColorInfo::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version << RecordSize << static_cast<std::int32_t>(m_type) << static_cast<DWORD>(m_color);
        return;
    }
    std::int32_t version = 0;
    std::int32_t size = 0;
    archive >> version >> size;
    if (version != Version || size != RecordSize) {
        return;
    }
    std::int32_t type = 0;
    DWORD color = 0;
    archive >> type >> color;
    m_type = static_cast<DataIDType>(type);
    m_color = color;
}
