#include "system/toolbelt/objects/RevisionRecord.h"

#include <cstdint>
#include <string>

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/FixedText.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

std::string_view Bounded(const char* text, std::size_t maximum)
{
    std::string_view view(text);
    return view.substr(0, maximum);
}

} // namespace

CRevisionRecord::CRevisionRecord()
{
    SetDefaultValues();
}

void CRevisionRecord::SetDefaultValues()
{
    SetDefaultValues(platform::Time32::GetCurrentTime());
}

void CRevisionRecord::SetDefaultValues(platform::Time32 time)
{
    platform::CopyToField(m_projectName, "");
    platform::CopyToField(m_projectNameCopy, "");
    platform::CopyToField(m_systemName, "");
    m_revision = 0;
    m_time = time;
}

void CRevisionRecord::SetNames(const char* project, const char* system)
{
    platform::CopyToField(m_projectName, project != nullptr ? Bounded(project, MaxSetNameLength) : "");
    platform::CopyToField(m_projectNameCopy, platform::FieldText(m_projectName));
    if (system != nullptr) {
        platform::CopyToField(m_systemName, Bounded(system, MaxSetNameLength));
    }
}

void CRevisionRecord::SetProject(const char* project)
{
    const std::string_view text = project != nullptr ? std::string_view(project) : std::string_view();
    platform::CopyToField(m_projectName, text);
    platform::CopyToField(m_projectNameCopy, text);
}

std::string_view CRevisionRecord::GetProjectName() const
{
    return platform::FieldText(m_projectName);
}

std::string_view CRevisionRecord::GetProjectNameCopy() const
{
    return platform::FieldText(m_projectNameCopy);
}

std::string_view CRevisionRecord::GetSystemName() const
{
    return platform::FieldText(m_systemName);
}

void CRevisionRecord::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        if (!m_time.FitsStored32()) {
            YxErr << "Time out of range in CRevisionRecord::Serialize " << YxeThrow;
            return;
        }
        archive << Version;
        archive << GetProjectName() << GetProjectNameCopy() << GetSystemName();
        archive << m_time.ToStored32();
        archive << static_cast<WORD>(static_cast<std::uint32_t>(m_revision) & 0xFFFFu);
        return;
    }

    SetDefaultValues();
    LONG version = 0;
    archive >> version;
    if (version != Version) {
        YxErr << "Unexpected version in CRevisionRecord::Serialize " << YxeThrow;
        return;
    }
    CSAR_extract(m_projectName, NameFieldSize).Extract(archive);
    CSAR_extract(m_projectNameCopy, NameFieldSize).Extract(archive);
    CSAR_extract(m_systemName, NameFieldSize).Extract(archive);
    std::int32_t seconds = 0;
    archive >> seconds;
    m_time = platform::Time32::FromStored32(seconds);
    WORD revision = 0;
    archive >> revision;
    m_revision = revision;
}
