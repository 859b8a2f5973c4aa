#pragma once
// The base of the suite's concrete stored objects (run methods, sample tables, sequence results
// ...). Besides what CBaseObject holds it makes implementation objects on demand, keyed by a
// number, and smart pointers to them, and keeps both until it is destroyed. Key 0 is the object
// itself; the output implementation (IMPKEY_OUTPUT, inc/BaseImpOutputObject.h) is never kept, so
// each request for it gives the caller a new object and smart pointer to delete.
//
// Smart pointers kept inside the object do not keep it alive: the references they took on it
// (directly for key 0, through the implementation object otherwise) are not counted, and they
// are dropped with Kill, never released.
//
// Concrete classes embed their typed id after these members, return it from GetObjID and its
// object type from GetObjType, and override the Create... operations for their keys.
#include <map>
#include <memory>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/BaseImpObject.h"
#include "system/toolbelt/objects/BaseObject.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/MapLongToPSmartPtr.h"

namespace platform {
class Archive;
}

class CObSeqID;

class CBaseComObject : public CBaseObject {
public:
    CBaseComObject();
    ~CBaseComObject() override;

    // CBaseObject::Init, then the smart-pointer table is created.
    void Init(std::unique_ptr<CObjHeader> header);
    // The same, then imp (made before its owner) is kept under key.
    void Init(CBaseImpObject* imp, LONG key, std::unique_ptr<CObjHeader> header);

    // Placeholders for the concrete classes: each shows an information message naming itself;
    // export and import answer FALSE.
    virtual void Serialize(platform::Archive& archive);
    virtual void DisplayProperties();
    virtual BOOL ExportToYxFile(const char* path);
    virtual BOOL ImportFromYxFile(const char* path, LONG flags);

protected:
    // The implementation object of a concrete class for key (its Init(this) done); the default
    // has none.
    virtual std::unique_ptr<CBaseImpObject> CreateImpObject(LONG key);
    // A new typed smart pointer to imp; the default gives CreateBaseSmartPtr for key 0 and null
    // otherwise.
    virtual std::unique_ptr<CComSmartPtr> CreateImpSmartPtr(LONG key, CBaseImpObject* imp);
    // A new typed smart pointer to the object itself; the default has none.
    virtual std::unique_ptr<CComSmartPtr> CreateBaseSmartPtr();

    // The implementation object for key: the kept one, or a new one from CreateImpObject (kept
    // unless key is IMPKEY_OUTPUT, in which case the caller owns it). Null for key 0, when the
    // class makes none, or when making it failed.
    virtual CBaseImpObject* GetImpObjectPtr(LONG key);
    // A smart pointer to the implementation for key (key 0: to the object itself): kept ones
    // stay the table's; one for IMPKEY_OUTPUT is the caller's, as is the implementation object
    // it holds. Making a kept one leaves the object's reference count as it was. Null when the
    // class makes none or making it failed.
    virtual CComSmartPtr* GetImpSmartPtr(LONG key);

    // Keeps imp under key (any earlier pointer there is replaced, not deleted); nothing for a
    // null imp or IMPKEY_OUTPUT.
    virtual void AddImpObject(CBaseImpObject* imp, LONG key);
    // The smart-pointer table takes smart under key (and deletes it should keeping it fail); for
    // a null smart, IMPKEY_OUTPUT or an object without table nothing is kept and smart stays the
    // caller's.
    virtual void AddImpSmartPtr(CComSmartPtr* smart, LONG key);
    // Deletes every kept implementation object.
    virtual void ReleaseImpObjects();
    // Drops every kept smart pointer without releasing (see above).
    virtual void ReleaseImpSmartPtrs();

private:
    std::map<LONG, CBaseImpObject*> m_impObjects;
    std::unique_ptr<CMapLongToPSmartPtr> m_smartPtrs;
};

// Whether the id's object name may be used for a stored object (the id's Validate).
BOOL ValidateComName(CObSeqID& id);
