#pragma once
// A confirmation result: a result object of the object framework that owns the four value blocks
// (ConfirmSeqValues.h) and a confirmation-result header. Three implementation objects reach it,
// one per role, each also through QueryInterface with the role's interface id from any of them:
//   type 2   the data object (ImpConfirmSeqResult.h): reads and writes the value blocks;
//   type 1   the storage object (ImpPermStgConfirmSeqResult.h): the storage contract, in memory;
//   type 100 the report object (ImpConfirmSequenceOutputObject.h): new on every request.
// A QueryInterface for a role hands out a pointer to that role's class with one reference.
#include <memory>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "sequencing/verifyread/ConfirmSeqValues.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

class CConfirmSeqResultHeader;
class CImpConfirmSeqResult;
class CImpConfirmSequenceOutputObject;
class CImpPermStgConfirmSeqResult;

inline constexpr LONG CONFIRM_IMP_STORAGE = 1;
inline constexpr LONG CONFIRM_IMP_DATA = 2;
inline constexpr LONG CONFIRM_IMP_REPORT = 100;

// The framework's code for an operation the object does not support.
inline constexpr LONG CONFIRM_NOT_SUPPORTED = -30985;

inline constexpr platform::Guid IID_IConfirmSeqResultData =
    platform::Guid::FromLiteral("{5118593D-3290-4A68-8596-88984B041C9E}");
inline constexpr platform::Guid IID_IConfirmSeqResultStorage =
    platform::Guid::FromLiteral("{F0CD4DAD-346D-432B-9825-DA3BD0A86C94}");
inline constexpr platform::Guid IID_IConfirmSeqResultReport =
    platform::Guid::FromLiteral("{5E5FA9EB-C5F4-4144-A91E-BABBBA94828E}");

class CComConfirmSeqResult : public CBaseComObject {
public:
    CComConfirmSeqResult();
    ~CComConfirmSeqResult() override;

    // Makes the header and the four blocks, keeps `self` (the implementation object that made
    // the result) under its type, then registers the storage object (type 1) and, when the
    // maker is the storage object, a data object (type 2).
    void Init(CBaseImpObject* self, LONG type);

    LONG GetObjType() const override { return m_id.GetObType(); }
    std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* from) const override;
    CObSeqID* GetObjID() override { return &m_id; }

    // 0; the blocks, the header and the identifier keep their contents.
    LONG Erase() override;
    // The identifier's name becomes "Default"; 0.
    LONG SetDefaultValues() override;
    // A different identifier is copied in, validated, and the loaded flag cleared; 0.
    LONG SetName(const CSequenceResultID& id);
    LONG GetName(CSequenceResultID& out) const;

    ConfirmSeqAlignValues& Alignment() { return *m_alignment; }
    ConfirmSeqHistoryLogValues& HistoryLog() { return *m_historyLog; }
    ConfirmSeqStatValues& Statistics() { return *m_statistics; }
    ConfirmSeqMutationValues& Mutations() { return *m_mutations; }
    CConfirmSeqResultHeader* GetResultHeader();

    // The kept smart pointer to the data object, made on first use; null when it cannot be made.
    TComSmartPtr<CImpConfirmSeqResult>* GetDataSmartPtr();
    // The kept smart pointer to the storage object; registered on first request.
    TComSmartPtr<CImpPermStgConfirmSeqResult>* GetStorageSmartPtr();
    // A new report object bound to this result, held only by the returned pointer.
    TComSmartPtr<CImpConfirmSequenceOutputObject> NewReport();

    // The role's object with one reference for the caller; E_NOINTERFACE for another id.
    HRESULT QueryRole(const platform::Guid& iid, void** out);
    HRESULT _InternalQueryInterface(const platform::Guid& iid, void** out);

protected:
    std::unique_ptr<CBaseImpObject> CreateImpObject(LONG type) override;
    std::unique_ptr<CComSmartPtr> CreateImpSmartPtr(LONG type, CBaseImpObject* imp) override;

private:
    CSequenceResultID m_id;
    std::unique_ptr<ConfirmSeqAlignValues> m_alignment;
    std::unique_ptr<ConfirmSeqHistoryLogValues> m_historyLog;
    std::unique_ptr<ConfirmSeqStatValues> m_statistics;
    std::unique_ptr<ConfirmSeqMutationValues> m_mutations;
};

// What every role's QueryInterface does: the roles through the result, else the object's own
// interface table.
HRESULT QueryConfirmRole(TIUnknown& object, CComConfirmSeqResult* result, const platform::Guid& iid, void** out);
