#include "system/toolbelt/output/FontDef.h"

#include "platform/base/Archive.h"

FontDef::FontDef(const char* face, LONG size, LONG weight, LONG italic, LONG underline)
    : m_faceName(face ? face : ""), m_size(size), m_weight(weight), m_italic(italic), m_underline(underline)
{
}

void FontDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version;
        archive << std::string_view(m_faceName) << m_size << m_weight << m_italic << m_underline;
        return;
    }
    LONG version = 0;
    archive >> version;
    if (version != Version) {
        return;
    }
    archive >> m_faceName >> m_size >> m_weight >> m_italic >> m_underline;
}
