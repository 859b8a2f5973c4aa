#pragma once
// The base of implementation objects: parts of a stored object (its output view, its storage
// ...) made on demand under a key and owned by the object (BaseComObject.h). They have no life of
// their own: every reference taken on one counts on its owner, and one never deletes itself.
// References taken before the owner is known are kept as pending references and handed to the
// owner when it is set.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/BaseObject.h"
#include "system/toolbelt/objects/TIUnknown.h"

class CProjectID;

class CBaseImpObject : public TIUnknown {
public:
    CBaseImpObject() = default;
    // Copies would count on the owner without its knowledge: not offered.
    CBaseImpObject(const CBaseImpObject&) = delete;
    CBaseImpObject& operator=(const CBaseImpObject&) = delete;
    ~CBaseImpObject() override = default;

    void Init() {}
    // Binds the object to its owner and hands the pending references over to it.
    void Init(CBaseObject* owner);

    // With an owner: the owner's AddRef and its answer; without: one more pending reference,
    // and their number.
    virtual ULONG InternalAddRef();
    // A pending reference goes first (answer 1); then the owner's Release and its answer;
    // without owner 1.
    virtual ULONG InternalRelease();

    // Forwarded to the owner; without owner the type is 0 and nothing is reset (0).
    LONG GetObjType() const override;
    virtual LONG Erase();
    virtual LONG SetDefaultValues();

    // Forwarded to the owner; nothing happens without owner.
    void GetProjectID(CProjectID& id) const;
    void SetProjectID(const CProjectID& id);

    CBaseObject* GetOwner() const { return m_owner; }
    LONG GetPendingRefs() const { return m_pendingRefs; }

protected:
    void GetProjectString(std::string& project) const;

private:
    CBaseObject* m_owner = nullptr;
    // Used only before the owner is set, by the thread that made the object.
    LONG m_pendingRefs = 0;
};
