#include "system/toolbelt/objects/BaseComObject.h"

#include <exception>
#include <string>
#include <utility>

#include "inc/BaseImpOutputObject.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

void ShowPlaceholder(const char* text)
{
    platform::CurrentPrompter().MessageBox(text, std::string(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

CBaseComObject::CBaseComObject() = default;

CBaseComObject::~CBaseComObject()
{
    if (m_smartPtrs) {
        ReleaseImpSmartPtrs();
        m_smartPtrs.reset();
    }
    ReleaseImpObjects();
}

void CBaseComObject::Init(std::unique_ptr<CObjHeader> header)
{
    CBaseObject::Init(std::move(header));
    m_smartPtrs = std::make_unique<CMapLongToPSmartPtr>();
}

void CBaseComObject::Init(CBaseImpObject* imp, LONG key, std::unique_ptr<CObjHeader> header)
{
    Init(std::move(header));
    AddImpObject(imp, key);
}

void CBaseComObject::Serialize(platform::Archive& /*archive*/)
{
    ShowPlaceholder("Base Com Object Serialize");
}

void CBaseComObject::DisplayProperties()
{
    ShowPlaceholder("Base Com Object Properties");
}

BOOL CBaseComObject::ExportToYxFile(const char* /*path*/)
{
    ShowPlaceholder("Base Com Object ExportToYxFile");
    return FALSE;
}

BOOL CBaseComObject::ImportFromYxFile(const char* /*path*/, LONG /*flags*/)
{
    ShowPlaceholder("Base Com Object ImportFromYxFile");
    return FALSE;
}

std::unique_ptr<CBaseImpObject> CBaseComObject::CreateImpObject(LONG /*key*/)
{
    return nullptr;
}

std::unique_ptr<CComSmartPtr> CBaseComObject::CreateImpSmartPtr(LONG key, CBaseImpObject* /*imp*/)
{
    return key == 0 ? CreateBaseSmartPtr() : nullptr;
}

std::unique_ptr<CComSmartPtr> CBaseComObject::CreateBaseSmartPtr()
{
    return nullptr;
}

CBaseImpObject* CBaseComObject::GetImpObjectPtr(LONG key)
{
    if (key == 0) {
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(GetLock());
    const auto kept = m_impObjects.find(key);
    if (kept != m_impObjects.end()) {
        return kept->second;
    }
    CBaseImpObject* result = nullptr;
    try {
        std::unique_ptr<CBaseImpObject> made = CreateImpObject(key);
        if (made) {
            AddImpObject(made.get(), key);
            result = made.release();
        }
    } catch (const std::exception&) {
        // Out of memory and the like: the caller gets what there is.
    }
    return result;
}

CComSmartPtr* CBaseComObject::GetImpSmartPtr(LONG key)
{
    std::lock_guard<std::recursive_mutex> guard(GetLock());
    CComSmartPtr* kept = nullptr;
    if (m_smartPtrs && m_smartPtrs->Lookup(key, kept)) {
        return kept;
    }
    const LONG countBefore = GetRefCount();
    try {
        std::unique_ptr<CComSmartPtr> smart;
        if (key == 0) {
            smart = CreateBaseSmartPtr();
        } else {
            CBaseImpObject* imp = GetImpObjectPtr(key);
            // An output implementation is nobody else's until the caller has it.
            std::unique_ptr<CBaseImpObject> unkept(key == IMPKEY_OUTPUT ? imp : nullptr);
            if (imp != nullptr) {
                smart = CreateImpSmartPtr(key, imp);
            }
            if (smart) {
                (void)unkept.release();
            }
        }
        if (!smart) {
            return nullptr;
        }
        if (key == IMPKEY_OUTPUT || !m_smartPtrs) {
            // The caller's: its reference is a real one.
            return smart.release();
        }
        CComSmartPtr* made = smart.release();
        AddImpSmartPtr(made, key);
        // The references the kept pointer took on this object are not counted.
        SetRefCount(countBefore);
        return made;
    } catch (const std::exception&) {
        // Out of memory and the like: nothing is kept and the count is not set back.
        return nullptr;
    }
}

void CBaseComObject::AddImpObject(CBaseImpObject* imp, LONG key)
{
    if (imp == nullptr || key == IMPKEY_OUTPUT) {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(GetLock());
    m_impObjects[key] = imp;
}

void CBaseComObject::AddImpSmartPtr(CComSmartPtr* smart, LONG key)
{
    if (smart == nullptr || key == IMPKEY_OUTPUT || !m_smartPtrs) {
        return;
    }
    std::unique_ptr<CComSmartPtr> owned(smart);
    std::lock_guard<std::recursive_mutex> guard(GetLock());
    m_smartPtrs->SetAt(key, std::move(owned));
}

void CBaseComObject::ReleaseImpObjects()
{
    auto objects = std::exchange(m_impObjects, {});
    for (auto& [key, imp] : objects) {
        delete imp;
    }
}

void CBaseComObject::ReleaseImpSmartPtrs()
{
    if (m_smartPtrs) {
        m_smartPtrs->Kill();
    }
}

BOOL ValidateComName(CObSeqID& id)
{
    return id.Validate();
}
