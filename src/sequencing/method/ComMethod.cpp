#include "sequencing/method/ComMethod.h"

#include "sequencing/method/ImpOutputMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "sequencing/method/MethodProperties.h"
#include "sequencing/method/ProtocolbookModule.h"
#include "system/toolbelt/sequence/ChannelDef.h"

CComMethod::CComMethod() = default;

CComMethod::~CComMethod()
{
    DeleteTimePgm();
    ReleaseImpSmartPtrs();
    ReleaseImpObjects();
}

void CComMethod::Init()
{
    auto* storage = new TMethodComObject<CImpPermStgMethod>();
    storage->Init(this);
    CBaseComObject::Init(storage, METHOD_PART_STORAGE, nullptr);
    FinishInit();
}

void CComMethod::Init(CImpPermStgMethod* storage)
{
    CBaseComObject::Init(storage, METHOD_PART_STORAGE, nullptr);
    FinishInit();
}

void CComMethod::Init(CBaseImpObject* part, LONG key)
{
    CBaseComObject::Init(part, key, nullptr);
    auto* storage = new TMethodComObject<CImpPermStgMethod>();
    storage->Init(this);
    AddImpObject(storage, METHOD_PART_STORAGE);
    FinishInit();
}

void CComMethod::FinishInit()
{
    m_id.SetObName("Default");
    BuildTimePgm();
}

std::unique_ptr<CObSeqID> CComMethod::CreateObjID(const CObSeqID* from) const
{
    auto id = std::make_unique<CMethodID>();
    if (from != nullptr)
        *static_cast<CObSeqID*>(id.get()) = *from;
    return id;
}

LONG CComMethod::Erase()
{
    const CMethodID kept = m_id;
    SetDefaultValues();
    m_id = kept;
    return 0;
}

LONG CComMethod::SetDefaultValues()
{
    if (m_holder != nullptr)
        m_holder->Clear();
    m_id.SetObName("Default");
    return 0;
}

LONG CComMethod::SetObjectID(const CObSeqID& id)
{
    if (!(id == m_id)) {
        static_cast<CObSeqID&>(m_id) = id;
        ValidateComName(m_id);
        SetLoaded(FALSE);
    }
    return 0;
}

LONG CComMethod::GetObjectID(CObSeqID& out) const
{
    out = m_id;
    return 0;
}

void CComMethod::DisplayProperties()
{
    ShowMethodProperties(*this);
}

TComSmartPtr<CComMethod>& CComMethod::GetMethodPtr()
{
    return *static_cast<TComSmartPtr<CComMethod>*>(GetImpSmartPtr(0));
}

TComSmartPtr<CImpOutputMethod> CComMethod::GetOutputPtr()
{
    // The output part is not kept: this pointer's reference is the only one on it.
    auto* part = static_cast<CImpOutputMethod*>(GetImpObjectPtr(METHOD_PART_OUTPUT));
    TComSmartPtr<CImpOutputMethod> pointer(part);
    return pointer;
}

CImpPermStgMethod* CComMethod::GetStorage()
{
    return static_cast<CImpPermStgMethod*>(GetImpObjectPtr(METHOD_PART_STORAGE));
}

LONG CComMethod::GetTimePgmEventList(CVazTimePgmEventList& out) const
{
    if (m_holder == nullptr)
        return METHOD_NO_TIME_PROGRAM;
    return m_holder->GetTimePgmEventList(out);
}

LONG CComMethod::GetTimePgmInitCond(CVazTimePgmEventList& out) const
{
    if (m_holder == nullptr)
        return METHOD_NO_TIME_PROGRAM;
    return m_holder->GetTimePgmInitCond(out);
}

LONG CComMethod::SetTimePgmEventList(const CVazTimePgmEventList& in)
{
    if (m_holder == nullptr)
        return METHOD_NO_TIME_PROGRAM;
    m_holder->SetTimePgmEventList(in, TRUE);
    return 0;
}

LONG CComMethod::SetTimePgmInitCond(const CVazTimePgmEventList& in)
{
    if (m_holder == nullptr)
        return METHOD_NO_TIME_PROGRAM;
    m_holder->SetTimePgmInitCond(in, TRUE);
    return 0;
}

int CComMethod::GetChannelDef(CChannelDef& definition) const
{
    definition.Init(SEQCHANNEL_TYPE_DEFAULT, 1);
    if (m_holder == nullptr)
        return 0;
    return m_holder->GetChannelDef(definition);
}

double CComMethod::GetDurationEstimate()
{
    return m_holder != nullptr ? m_holder->GetList()->GetDurationEstimate() : 0.0;
}

double CComMethod::GetGelEstimate() const
{
    return m_holder != nullptr ? m_holder->GetList()->GetGelEstimate() : 0.0;
}

void CComMethod::GetEventStartStopEstimate(int index, double& start, double& stop)
{
    start = 0.0;
    stop = 0.0;
    if (m_holder != nullptr)
        m_holder->GetList()->GetEventStartStopEstimate(index, start, stop);
}

void CComMethod::GetEventStartStopEstimate(POSITION position, double& start, double& stop)
{
    start = 0.0;
    stop = 0.0;
    if (m_holder != nullptr)
        m_holder->GetList()->GetEventStartStopEstimate(position, start, stop);
}

BOOL CComMethod::ValidateMethod(int, CTimePgmErrorList*)
{
    if (m_holder == nullptr)
        return FALSE;
    m_holder->GetList()->SortEvents(TRUE, FALSE);
    return TRUE;
}

LONG CComMethod::SetMethodObjectHeader(const CObjHeader& header)
{
    if (GetObjHeader() == nullptr) {
        CBaseObject::Init(std::make_unique<CObjHeader>(header));
        return 0;
    }
    *GetObjHeader() = header;
    return 0;
}

LONG CComMethod::GetMethodObjectHeader(CObjHeader& out) const
{
    if (GetObjHeader() == nullptr)
        return METHOD_NO_HEADER;
    out = *GetObjHeader();
    return 0;
}

LONG CComMethod::BuildTimePgm()
{
    m_holder = std::make_unique<CTimePgmHolder>();
    m_holder->Reset();
    return 0;
}

LONG CComMethod::AddDefaultTimePgm()
{
    if (m_holder == nullptr) {
        const LONG result = BuildTimePgm();
        if (result != 0)
            return result;
    }
    m_holder->Clear();
    return 0;
}

void CComMethod::DeleteTimePgm()
{
    m_holder.reset();
}

std::unique_ptr<CBaseImpObject> CComMethod::CreateImpObject(LONG key)
{
    if (key != METHOD_PART_OUTPUT)
        return nullptr;
    auto output = std::make_unique<TMethodComObject<CImpOutputMethod>>();
    output->Init(this);
    return output;
}

std::unique_ptr<CComSmartPtr> CComMethod::CreateImpSmartPtr(LONG key, CBaseImpObject* part)
{
    if (key == 0)
        return CreateBaseSmartPtr();
    if (key != METHOD_PART_OUTPUT || part == nullptr)
        return nullptr;
    return std::make_unique<TComSmartPtr<CImpOutputMethod>>(static_cast<CImpOutputMethod*>(part));
}

std::unique_ptr<CComSmartPtr> CComMethod::CreateBaseSmartPtr()
{
    return std::make_unique<TComSmartPtr<CComMethod>>(this);
}

TComSmartPtr<CComMethod> NewComMethod()
{
    auto* method = new TMethodComObject<CComMethod>();
    TComSmartPtr<CComMethod> pointer(method);
    method->Init();
    return pointer;
}
