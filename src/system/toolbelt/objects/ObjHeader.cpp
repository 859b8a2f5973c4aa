#include "system/toolbelt/objects/ObjHeader.h"

#include <string>

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/FixedText.h"

namespace {

std::string_view TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

CObjHeader::CObjHeader() : m_info(std::make_unique<CObjInfo>()) {}

CObjHeader::CObjHeader(const CObjHeader& other) : CObSeq(), m_info(std::make_unique<CObjInfo>())
{
    *this = other;
}

CObjHeader& CObjHeader::operator=(const CObjHeader& other)
{
    if (&other == this) {
        return *this;
    }
    m_headerWord = other.m_headerWord;
    if (other.m_info) {
        EnsureObjInfo() = *other.m_info;
    } else {
        EnsureObjInfo().SetDefaultValues();
    }
    platform::CopyToField(m_barcode, other.GetBarcode());
    platform::CopyToField(m_subjectId, other.GetSubjectID());
    return *this;
}

CObjInfo& CObjHeader::EnsureObjInfo()
{
    if (!m_info) {
        m_info = std::make_unique<CObjInfo>();
    }
    return *m_info;
}

void CObjHeader::SetDefaultValues()
{
    m_headerWord = 0;
    EnsureObjInfo().SetDefaultValues();
    m_attrFlags = 0;
    platform::CopyToField(m_barcode, "");
    platform::CopyToField(m_subjectId, "");
}

void CObjHeader::SetDefaultValues(platform::Time32 time)
{
    m_headerWord = 0;
    EnsureObjInfo().SetDefaultValues(time);
}

void CObjHeader::SetObjInfo(const CObjInfo& info)
{
    EnsureObjInfo() = info;
}

void CObjHeader::GetObjInfo(CObjInfo& info) const
{
    if (m_info) {
        info = *m_info;
    } else {
        info.SetDefaultValues();
    }
}

void CObjHeader::SetCreateValues(const char* project, const char* system, const platform::Time32* time)
{
    SetDefaultValues();
    EnsureObjInfo().SetCreateValues(project, system, time);
}

void CObjHeader::SetEditValues(const char* project, const char* system, const platform::Time32* time)
{
    EnsureObjInfo().SetEditValues(project, system, time);
}

void CObjHeader::GetProjects(std::string& created, std::string& lastEdited) const
{
    if (!m_info) {
        created.clear();
        lastEdited.clear();
        return;
    }
    created = m_info->GetCreateRecord().GetProjectNameCopy();
    lastEdited = m_info->GetEditRecord().GetProjectNameCopy();
}

void CObjHeader::SetBarcode(const char* barcode)
{
    platform::CopyToField(m_barcode, TextOrEmpty(barcode).substr(0, MaxTextLength));
}

void CObjHeader::SetSubjectID(const char* subjectId)
{
    platform::CopyToField(m_subjectId, TextOrEmpty(subjectId).substr(0, MaxTextLength));
}

std::string_view CObjHeader::GetBarcode() const
{
    return platform::FieldText(m_barcode);
}

std::string_view CObjHeader::GetSubjectID() const
{
    return platform::FieldText(m_subjectId);
}

void CObjHeader::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version << m_headerWord;
        EnsureObjInfo().Serialize(archive);
        return;
    }

    SetDefaultValues();
    LONG version = 0;
    archive >> version;
    if (version != Version) {
        YxErr << "Unexpected version in CObjHeader::Serialize " << YxeThrow;
        return;
    }
    archive >> m_headerWord;
    EnsureObjInfo().Serialize(archive);
}
