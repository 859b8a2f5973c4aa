#include "system/toolbelt/objects/ObjInfo.h"

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"

CObjInfo::CObjInfo() = default;

CObjInfo::CObjInfo(const CObjInfo& other) : CObSeq()
{
    *this = other;
}

CObjInfo& CObjInfo::operator=(const CObjInfo& other)
{
    m_edited = other.m_edited;
    m_created = other.m_created;
    m_lastEdit = other.m_lastEdit;
    m_note = other.m_note;
    m_dataOrigin = other.m_dataOrigin;
    return *this;
}

void CObjInfo::SetDefaultValues()
{
    SetDefaultValues(platform::Time32::GetCurrentTime());
}

void CObjInfo::SetDefaultValues(platform::Time32 time)
{
    m_edited = 0;
    m_created.SetDefaultValues(time);
    m_lastEdit.SetDefaultValues(time);
    m_note = std::string(DefaultNote);
    m_dataOrigin = 0;
}

void CObjInfo::SetCreateValues(const char* project, const char* system, const platform::Time32* time)
{
    const platform::Time32 when = time != nullptr ? *time : platform::Time32::GetCurrentTime();
    m_edited = 0;
    m_created.SetDefaultValues(when);
    m_created.SetNames(project, system);
    m_lastEdit = m_created;
}

void CObjInfo::SetEditValues(const char* project, const char* system, const platform::Time32* time)
{
    const platform::Time32 when = time != nullptr ? *time : platform::Time32::GetCurrentTime();
    // The creation record's name is copied before the reset: SetNames keeps at most 126
    // characters of it, as of any name.
    const std::string systemName = system != nullptr ? std::string(system) : std::string(m_created.GetSystemName());
    m_lastEdit.SetDefaultValues(when);
    m_lastEdit.SetNames(project, systemName.c_str());
    m_edited = 1;
}

void CObjInfo::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version << m_edited << std::string_view(m_note) << m_dataOrigin;
        m_created.Serialize(archive);
        m_lastEdit.Serialize(archive);
        return;
    }

    SetDefaultValues();
    LONG version = 0;
    archive >> version >> m_edited >> m_note;
    if (version == Version) {
        archive >> m_dataOrigin;
    } else if (version == VersionWithoutDataOrigin) {
        m_dataOrigin = 0;
    } else {
        YxErr << "Unexpected version in CObjInfo::Serialize " << YxeThrow;
        return;
    }
    m_created.Serialize(archive);
    m_lastEdit.Serialize(archive);
}
