#include "sequencing/verifyread/ComConfirmSeqResult.h"

#include "sequencing/verifyread/ConfirmSeqResultHeader.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"
#include "sequencing/verifyread/ImpPermStgConfirmSeqResult.h"
#include "sequencing/verifyread/VerifyreadModule.h"

CComConfirmSeqResult::CComConfirmSeqResult() = default;

CComConfirmSeqResult::~CComConfirmSeqResult()
{
    ReleaseImpSmartPtrs();
    ReleaseImpObjects();
    // The blocks go before the header, which the base deletes.
    m_alignment.reset();
    m_historyLog.reset();
    m_statistics.reset();
    m_mutations.reset();
}

void CComConfirmSeqResult::Init(CBaseImpObject* self, LONG type)
{
    CBaseComObject::Init(self, type, std::make_unique<CConfirmSeqResultHeader>());
    m_alignment = std::make_unique<ConfirmSeqAlignValues>();
    m_historyLog = std::make_unique<ConfirmSeqHistoryLogValues>();
    m_statistics = std::make_unique<ConfirmSeqStatValues>();
    m_mutations = std::make_unique<ConfirmSeqMutationValues>();
    if (type != CONFIRM_IMP_STORAGE) {
        auto* storage = new TConfirmComObject<CImpPermStgConfirmSeqResult>();
        storage->Init(this);
        AddImpObject(storage, CONFIRM_IMP_STORAGE);
    } else {
        auto* data = new TConfirmComObject<CImpConfirmSeqResult>();
        data->Init(this);
        AddImpObject(data, CONFIRM_IMP_DATA);
    }
}

std::unique_ptr<CObSeqID> CComConfirmSeqResult::CreateObjID(const CObSeqID* from) const
{
    auto id = std::make_unique<CSequenceResultID>();
    if (from != nullptr)
        from->CopyID(*id);
    return id;
}

LONG CComConfirmSeqResult::Erase()
{
    return 0;
}

LONG CComConfirmSeqResult::SetDefaultValues()
{
    m_id.SetObName("Default");
    return 0;
}

LONG CComConfirmSeqResult::SetName(const CSequenceResultID& id)
{
    if (!(id == m_id)) {
        m_id = id;
        ValidateComName(m_id);
        SetLoaded(FALSE);
    }
    return 0;
}

LONG CComConfirmSeqResult::GetName(CSequenceResultID& out) const
{
    out = m_id;
    return 0;
}

CConfirmSeqResultHeader* CComConfirmSeqResult::GetResultHeader()
{
    return static_cast<CConfirmSeqResultHeader*>(GetObjHeader());
}

std::unique_ptr<CBaseImpObject> CComConfirmSeqResult::CreateImpObject(LONG type)
{
    if (type == CONFIRM_IMP_DATA) {
        auto data = std::make_unique<TConfirmComObject<CImpConfirmSeqResult>>();
        data->Init(this);
        return data;
    }
    if (type == CONFIRM_IMP_REPORT) {
        auto report = std::make_unique<TConfirmComObject<CImpConfirmSequenceOutputObject>>();
        report->Init(this);
        return report;
    }
    return nullptr;
}

std::unique_ptr<CComSmartPtr> CComConfirmSeqResult::CreateImpSmartPtr(LONG type, CBaseImpObject* imp)
{
    if (imp == nullptr)
        return nullptr;
    if (type == CONFIRM_IMP_DATA)
        return std::make_unique<TComSmartPtr<CImpConfirmSeqResult>>(static_cast<CImpConfirmSeqResult*>(imp));
    if (type == CONFIRM_IMP_REPORT)
        return std::make_unique<TComSmartPtr<CImpConfirmSequenceOutputObject>>(
            static_cast<CImpConfirmSequenceOutputObject*>(imp));
    return nullptr;
}

TComSmartPtr<CImpConfirmSeqResult>* CComConfirmSeqResult::GetDataSmartPtr()
{
    return static_cast<TComSmartPtr<CImpConfirmSeqResult>*>(GetImpSmartPtr(CONFIRM_IMP_DATA));
}

TComSmartPtr<CImpPermStgConfirmSeqResult>* CComConfirmSeqResult::GetStorageSmartPtr()
{
    std::lock_guard<std::recursive_mutex> guard(GetLock());
    if (CComSmartPtr* kept = GetImpSmartPtr(CONFIRM_IMP_STORAGE))
        return static_cast<TComSmartPtr<CImpPermStgConfirmSeqResult>*>(kept);
    auto* storage = static_cast<CImpPermStgConfirmSeqResult*>(GetImpObjectPtr(CONFIRM_IMP_STORAGE));
    if (storage == nullptr)
        return nullptr;
    const LONG countBefore = GetRefCount();
    auto* made = new TComSmartPtr<CImpPermStgConfirmSeqResult>(storage);
    AddImpSmartPtr(made, CONFIRM_IMP_STORAGE);
    // As for every kept pointer, its reference on this result is not counted.
    SetRefCount(countBefore);
    return made;
}

TComSmartPtr<CImpConfirmSequenceOutputObject> CComConfirmSeqResult::NewReport()
{
    auto* report = static_cast<CImpConfirmSequenceOutputObject*>(GetImpObjectPtr(CONFIRM_IMP_REPORT));
    return TComSmartPtr<CImpConfirmSequenceOutputObject>(report);
}

HRESULT CComConfirmSeqResult::QueryRole(const platform::Guid& iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // The role as its reference-counted root and as the pointer handed out.
    TIUnknown* role = nullptr;
    void* typed = nullptr;
    if (iid == IID_IConfirmSeqResultData) {
        TComSmartPtr<CImpConfirmSeqResult>* data = GetDataSmartPtr();
        CImpConfirmSeqResult* object = data != nullptr ? data->Get() : nullptr;
        role = object;
        typed = object;
    } else if (iid == IID_IConfirmSeqResultStorage) {
        auto* object = static_cast<CImpPermStgConfirmSeqResult*>(GetImpObjectPtr(CONFIRM_IMP_STORAGE));
        role = object;
        typed = object;
    } else if (iid == IID_IConfirmSeqResultReport) {
        auto* object = static_cast<CImpConfirmSequenceOutputObject*>(GetImpObjectPtr(CONFIRM_IMP_REPORT));
        role = object;
        typed = object;
    }
    if (role == nullptr)
        return E_NOINTERFACE;
    role->AddRef();
    *out = typed;
    return S_OK;
}

HRESULT CComConfirmSeqResult::_InternalQueryInterface(const platform::Guid& iid, void** out)
{
    return QueryConfirmRole(*this, this, iid, out);
}

HRESULT QueryConfirmRole(TIUnknown& object, CComConfirmSeqResult* result, const platform::Guid& iid, void** out)
{
    const bool role = iid == IID_IConfirmSeqResultData || iid == IID_IConfirmSeqResultStorage ||
                      iid == IID_IConfirmSeqResultReport;
    if (!role)
        return object.TIUnknown::_InternalQueryInterface(iid, out);
    if (result == nullptr) {
        if (out != nullptr)
            *out = nullptr;
        return E_NOINTERFACE;
    }
    return result->QueryRole(iid, out);
}
