#include "sequencing/verifyread/ImpConfirmSeqResult.h"

#include "sequencing/verifyread/ComConfirmSeqResult.h"
#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"
#include "sequencing/verifyread/ImpPermStgConfirmSeqResult.h"
#include "sequencing/verifyread/VerifyreadModule.h"

void CImpConfirmSeqResult::Init()
{
    auto* result = new TConfirmComObject<CComConfirmSeqResult>();
    result->Init(this, CONFIRM_IMP_DATA);
    Init(result);
}

void CImpConfirmSeqResult::Init(CComConfirmSeqResult* result)
{
    CBaseImpObject::Init(result);
    m_result = result;
}

LONG CImpConfirmSeqResult::Erase()
{
    return m_result != nullptr ? m_result->Erase() : 0;
}

LONG CImpConfirmSeqResult::SetDefaultValues()
{
    return m_result != nullptr ? m_result->SetDefaultValues() : 0;
}

LONG CImpConfirmSeqResult::GetAlignmentValues(ConfirmSeqAlignValues& out) const
{
    if (m_result != nullptr)
        out = m_result->Alignment();
    return 0;
}

LONG CImpConfirmSeqResult::GetHistoryLogValues(ConfirmSeqHistoryLogValues& out) const
{
    if (m_result != nullptr)
        out = m_result->HistoryLog();
    return 0;
}

LONG CImpConfirmSeqResult::GetStatValues(ConfirmSeqStatValues& out) const
{
    if (m_result != nullptr)
        out = m_result->Statistics();
    return 0;
}

LONG CImpConfirmSeqResult::GetMutationValues(ConfirmSeqMutationValues& out) const
{
    if (m_result != nullptr)
        out = m_result->Mutations();
    return 0;
}

LONG CImpConfirmSeqResult::SetAlignmentValues(const ConfirmSeqAlignValues& in)
{
    if (m_result != nullptr)
        m_result->Alignment() = in;
    return 0;
}

LONG CImpConfirmSeqResult::SetHistoryLogValues(const ConfirmSeqHistoryLogValues& in)
{
    if (m_result != nullptr)
        m_result->HistoryLog() = in;
    return 0;
}

LONG CImpConfirmSeqResult::SetStatValues(const ConfirmSeqStatValues& in)
{
    if (m_result != nullptr)
        m_result->Statistics() = in;
    return 0;
}

LONG CImpConfirmSeqResult::SetMutationValues(const ConfirmSeqMutationValues& in)
{
    if (m_result != nullptr)
        m_result->Mutations() = in;
    return 0;
}

TComSmartPtr<CImpConfirmSeqResult>& CImpConfirmSeqResult::GetConfirmSequenceOutputData()
{
    return *m_result->GetDataSmartPtr();
}

TComSmartPtr<CImpPermStgConfirmSeqResult>& CImpConfirmSeqResult::GetPermStgPtr()
{
    return *m_result->GetStorageSmartPtr();
}

TComSmartPtr<CImpConfirmSequenceOutputObject> CImpConfirmSeqResult::GetOutputPtr()
{
    return m_result->NewReport();
}

HRESULT CImpConfirmSeqResult::_InternalQueryInterface(const platform::Guid& iid, void** out)
{
    return QueryConfirmRole(*this, m_result, iid, out);
}
