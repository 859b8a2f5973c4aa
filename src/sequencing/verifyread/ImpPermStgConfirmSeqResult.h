#pragma once
// The storage role of a confirmation result (type 1). A confirmation result lives in memory
// only: this object fulfils the storage contract without reading or writing any table. Load
// marks the result loaded and unmodified; Save writes nothing; copying a stored object is not
// supported.
#include "dbase/storecore/BasePermStgObject.h"
#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

class CComConfirmSeqResult;
class CImpConfirmSeqResult;
class CImpConfirmSequenceOutputObject;

class CImpPermStgConfirmSeqResult : public CBasePermStgObject {
public:
    CImpPermStgConfirmSeqResult() = default;

    // A new result of its own, with this object as its storage object and a data object.
    void Init();
    void Init(CComConfirmSeqResult* result);

    // The connection is not used; 0.
    LONG Load(DbConnection* connection) override;
    LONG Save(DbConnection* connection) override;
    // Releases the argument; CONFIRM_NOT_SUPPORTED.
    LONG CloneObject(TComSmartPtr<CBaseObject>& source) override;
    LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) override
    {
        return CPermStgObject::ReadObjectIDList(list, query);
    }
    using CPermStgObject::ReadObjectIDList;

    LONG Erase() override;
    void DisplayProperties() override;
    // Copies id into the result and validates it; the loaded flag stays. 0.
    LONG SetName(const CSequenceResultID& id);
    // The result's identifier copied into out; 0.
    LONG GetName(CSequenceResultID& out);
    // Marks the result loaded whatever the argument.
    void SetLoaded(BOOL loaded);

    TComSmartPtr<CImpConfirmSeqResult>& GetConfirmSequenceOutputData();
    TComSmartPtr<CImpConfirmSequenceOutputObject> GetOutputPtr();

    CComConfirmSeqResult* GetResult() const;
    HRESULT _InternalQueryInterface(const platform::Guid& iid, void** out);
};
