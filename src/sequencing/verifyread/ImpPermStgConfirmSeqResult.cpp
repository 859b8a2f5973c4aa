#include "sequencing/verifyread/ImpPermStgConfirmSeqResult.h"

#include "sequencing/verifyread/ComConfirmSeqResult.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"
#include "sequencing/verifyread/VerifyreadModule.h"

void CImpPermStgConfirmSeqResult::Init()
{
    auto* result = new TConfirmComObject<CComConfirmSeqResult>();
    result->Init(this, CONFIRM_IMP_STORAGE);
    Init(result);
}

void CImpPermStgConfirmSeqResult::Init(CComConfirmSeqResult* result)
{
    CBasePermStgObject::Init(result);
}

CComConfirmSeqResult* CImpPermStgConfirmSeqResult::GetResult() const
{
    return static_cast<CComConfirmSeqResult*>(GetOwner());
}

LONG CImpPermStgConfirmSeqResult::Load(DbConnection*)
{
    Erase();
    if (CComConfirmSeqResult* result = GetResult()) {
        result->SetModified(FALSE);
        result->SetLoaded(TRUE);
    }
    return 0;
}

LONG CImpPermStgConfirmSeqResult::Save(DbConnection*)
{
    return 0;
}

LONG CImpPermStgConfirmSeqResult::CloneObject(TComSmartPtr<CBaseObject>& source)
{
    source.Delete();
    return CONFIRM_NOT_SUPPORTED;
}

LONG CImpPermStgConfirmSeqResult::Erase()
{
    if (CComConfirmSeqResult* result = GetResult())
        result->Erase();
    return 0;
}

void CImpPermStgConfirmSeqResult::DisplayProperties()
{
    if (CComConfirmSeqResult* result = GetResult())
        result->DisplayProperties();
}

LONG CImpPermStgConfirmSeqResult::SetName(const CSequenceResultID& id)
{
    if (CObSeqID* held = GetBaseID()) {
        id.CopyID(*held);
        ValidateComName(*held);
    }
    return 0;
}

LONG CImpPermStgConfirmSeqResult::GetName(CSequenceResultID& out)
{
    if (CObSeqID* held = GetBaseID())
        held->CopyID(out);
    return 0;
}

void CImpPermStgConfirmSeqResult::SetLoaded(BOOL)
{
    if (CComConfirmSeqResult* result = GetResult())
        result->SetLoaded(TRUE);
}

TComSmartPtr<CImpConfirmSeqResult>& CImpPermStgConfirmSeqResult::GetConfirmSequenceOutputData()
{
    return *GetResult()->GetDataSmartPtr();
}

TComSmartPtr<CImpConfirmSequenceOutputObject> CImpPermStgConfirmSeqResult::GetOutputPtr()
{
    return GetResult()->NewReport();
}

HRESULT CImpPermStgConfirmSeqResult::_InternalQueryInterface(const platform::Guid& iid, void** out)
{
    return QueryConfirmRole(*this, GetResult(), iid, out);
}
