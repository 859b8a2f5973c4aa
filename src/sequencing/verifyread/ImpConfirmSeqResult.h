#pragma once
// The data role of a confirmation result (type 2): the program copies its filled value blocks
// in and the report copies them out. Copies in both directions are deep.
#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "sequencing/verifyread/ConfirmSeqValues.h"
#include "system/toolbelt/objects/BaseImpObject.h"
#include "system/toolbelt/objects/ComSmartPtr.h"

class CComConfirmSeqResult;
class CImpConfirmSequenceOutputObject;
class CImpPermStgConfirmSeqResult;

class CImpConfirmSeqResult : public CBaseImpObject {
public:
    CImpConfirmSeqResult() = default;
    ~CImpConfirmSeqResult() override { Destroy(); }

    // A new result of its own, with this object as its data object and a storage object.
    void Init();
    // Binds to an existing result.
    void Init(CComConfirmSeqResult* result);
    void Destroy() {}
    LONG GetImpType() const { return 2; }

    LONG Erase() override;
    LONG SetDefaultValues() override;

    // Copies of the result's blocks; 0.
    LONG GetAlignmentValues(ConfirmSeqAlignValues& out) const;
    LONG GetHistoryLogValues(ConfirmSeqHistoryLogValues& out) const;
    LONG GetStatValues(ConfirmSeqStatValues& out) const;
    LONG GetMutationValues(ConfirmSeqMutationValues& out) const;
    // The caller's blocks copied into the result; 0.
    LONG SetAlignmentValues(const ConfirmSeqAlignValues& in);
    LONG SetHistoryLogValues(const ConfirmSeqHistoryLogValues& in);
    LONG SetStatValues(const ConfirmSeqStatValues& in);
    LONG SetMutationValues(const ConfirmSeqMutationValues& in);

    // The result's kept pointers to its data and storage objects.
    TComSmartPtr<CImpConfirmSeqResult>& GetConfirmSequenceOutputData();
    TComSmartPtr<CImpPermStgConfirmSeqResult>& GetPermStgPtr();
    // A new report object on the same result at every call.
    TComSmartPtr<CImpConfirmSequenceOutputObject> GetOutputPtr();

    CComConfirmSeqResult* GetResult() const { return m_result; }
    HRESULT _InternalQueryInterface(const platform::Guid& iid, void** out);

private:
    CComConfirmSeqResult* m_result = nullptr; // the owner, not owned
};
