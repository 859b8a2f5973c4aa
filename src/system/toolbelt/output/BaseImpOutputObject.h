#pragma once
// The output implementation of a stored object (key IMPKEY_OUTPUT): an implementation object that
// is also an output object. The owner does not keep it, so it has a lifetime of its own: it
// counts the references taken through it, deletes itself when the last of them goes and then
// gives back the one owner reference it holds; when the owner is down to its last reference,
// releasing through it releases the owner and deletes this object too.
#include "inc/BaseImpOutputObject.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/BaseImpObject.h"
#include "system/toolbelt/output/OutputObject.h"

class CBaseImpOutputObject : public CBaseImpObject, public COutputObject {
public:
    CBaseImpOutputObject() = default;
    CBaseImpOutputObject(const CBaseImpOutputObject&) = delete;
    CBaseImpOutputObject& operator=(const CBaseImpOutputObject&) = delete;
    // Gives back the owner reference while it still holds it.
    ~CBaseImpOutputObject() override;

    void Init() { CBaseImpObject::Init(); }
    // Binds to the owner and hands the pending references over; the count of references taken
    // through this object stays as it is.
    void Init(CBaseObject* owner) { CBaseImpObject::Init(owner); }

    ULONG InternalAddRef() override;
    // Answers 1 while the object holds its owner reference: the object deletes itself.
    ULONG InternalRelease() override;

    BOOL HoldsOwnerRef() const { return m_bHoldsOwnerRef; }
    ULONG GetOutputRefs() const { return m_nOutputRefs; }

private:
    BOOL m_bHoldsOwnerRef = TRUE;
    ULONG m_nOutputRefs = 0;
};
