#pragma once
// The abstract base of the suite's stored objects: a reference count guarded by the object's own
// re-entrant lock (so references may be taken and given back from several threads), the object
// header, and the modified and loaded flags. Objects are created through TComObject and delete
// themselves when their last counted reference goes.
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/TIUnknown.h"

class CObjInfo;
class CObSeqID;
class CProjectID;

class CBaseObject : public TIUnknown {
public:
    // Result of a header operation on an object without header.
    static constexpr LONG NoObjectHeader = -30993;

    CBaseObject();
    // A live object has one identity: copies are not offered.
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;
    ~CBaseObject() override;

    // Adopts header, or creates a default one for null.
    void Init(std::unique_ptr<CObjHeader> header);

    // The new count.
    virtual ULONG InternalAddRef();
    // Counts down (not below 0) and deletes the object when the count is then 0 or less. Answers
    // 1 in every case, so the wrapper never deletes the object a second time.
    virtual ULONG InternalRelease();

    // Both: a default header when there is none, reset to defaults stamped now; loaded and
    // modified cleared; 0.
    virtual LONG Erase();
    virtual LONG SetDefaultValues();

    // A new id of the object's own typed id class: a copy of id, or a default id for null.
    virtual std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* id) const = 0;
    // Creation and edit information in and out of the header; NoObjectHeader without one.
    // SetObjInfo marks the object modified.
    virtual LONG SetObjInfo(const CObjInfo& info);
    virtual LONG GetObjInfo(CObjInfo& info) const;
    // The id the concrete class embeds.
    virtual CObSeqID* GetObjID() = 0;

    // The project of the last edit into id's object name; nothing without header or object
    // information.
    void GetProjectID(CProjectID& id) const;
    // id's object name becomes the project of the creation record (only while that is empty)
    // and of the last-edit record; nothing without header or object information.
    void SetProjectID(const CProjectID& id);

    CObjHeader* GetObjHeader() { return m_header.get(); }
    const CObjHeader* GetObjHeader() const { return m_header.get(); }

    BOOL IsModified() const { return m_modified; }
    void SetModified(BOOL modified) { m_modified = modified; }
    BOOL IsLoaded() const { return m_loaded; }
    void SetLoaded(BOOL loaded) { m_loaded = loaded; }

    LONG GetRefCount() const;
    // The lock that guards the reference count (and the implementation tables of derived
    // objects); output implementations take it around their own counting.
    std::recursive_mutex& GetLock() const { return m_lock; }

protected:
    // The project of the last edit, empty without header or object information.
    void GetProjectString(std::string& project) const;

    // For GetImpSmartPtr, which gives back the references its own smart pointers took.
    void SetRefCount(LONG count) { m_refCount = count; }

    BOOL m_modified = FALSE;
    BOOL m_loaded = FALSE;

private:
    friend class CBaseImpObject;

    LONG m_refCount = 0;
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<CObjHeader> m_header;
};
