#include "system/toolbelt/objects/BaseObject.h"

#include "platform/base/Time32.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/TypedIDs.h"

CBaseObject::CBaseObject() = default;

CBaseObject::~CBaseObject() = default;

void CBaseObject::Init(std::unique_ptr<CObjHeader> header)
{
    m_header = header ? std::move(header) : std::make_unique<CObjHeader>();
}

ULONG CBaseObject::InternalAddRef()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<ULONG>(++m_refCount);
}

ULONG CBaseObject::InternalRelease()
{
    bool last = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_refCount > 0) {
            --m_refCount;
        }
        last = m_refCount <= 0;
    }
    if (last) {
        delete this;
    }
    return 1;
}

LONG CBaseObject::GetRefCount() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_refCount;
}

LONG CBaseObject::Erase()
{
    if (!m_header) {
        m_header = std::make_unique<CObjHeader>();
    }
    m_header->SetDefaultValues(platform::Time32::GetCurrentTime());
    m_loaded = FALSE;
    m_modified = FALSE;
    return 0;
}

LONG CBaseObject::SetDefaultValues()
{
    return CBaseObject::Erase();
}

LONG CBaseObject::SetObjInfo(const CObjInfo& info)
{
    if (!m_header) {
        return NoObjectHeader;
    }
    m_header->SetObjInfo(info);
    m_modified = TRUE;
    return 0;
}

LONG CBaseObject::GetObjInfo(CObjInfo& info) const
{
    if (!m_header) {
        return NoObjectHeader;
    }
    m_header->GetObjInfo(info);
    return 0;
}

void CBaseObject::GetProjectID(CProjectID& id) const
{
    if (!m_header || m_header->GetObjInfoPtr() == nullptr) {
        return;
    }
    const std::string project(m_header->GetObjInfoPtr()->GetEditRecord().GetProjectNameCopy());
    id.SetObName(project.c_str());
}

void CBaseObject::SetProjectID(const CProjectID& id)
{
    if (!m_header || m_header->GetObjInfoPtr() == nullptr) {
        return;
    }
    CObjInfo& info = *m_header->GetObjInfoPtr();
    const char* project = id.GetObName().c_str();
    if (info.GetCreateRecord().GetProjectNameCopy().empty()) {
        info.GetCreateRecord().SetProject(project);
    }
    info.GetEditRecord().SetProject(project);
}

void CBaseObject::GetProjectString(std::string& project) const
{
    if (!m_header || m_header->GetObjInfoPtr() == nullptr) {
        project.clear();
        return;
    }
    project = m_header->GetObjInfoPtr()->GetEditRecord().GetProjectNameCopy();
}
