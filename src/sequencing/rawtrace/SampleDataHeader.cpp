#include "sequencing/rawtrace/SampleDataHeader.h"

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

// Event ids of the time program that the header reads.
constexpr LONG SeparateEvent = 1;
constexpr LONG InjectEvent = 2;
constexpr LONG SampleTempEvent = 3;
constexpr LONG CapTempEvent = 4;
constexpr LONG CapTempWaitEvent = 5;
constexpr LONG PauseEvent = 15;
constexpr LONG VoltageEvent = 18;

// The first own value of an event: its voltage or temperature.
double EventValue(const CTimePgmEvent& event)
{
    switch (event.Event) {
    case SeparateEvent:
        return static_cast<const CVazSeparationEvent&>(event).m_dValue;
    case InjectEvent:
        return static_cast<const CVazInjectionEvent&>(event).m_dValue;
    case CapTempEvent:
        return static_cast<const CVazCapTempEvent&>(event).m_dCapTemperature;
    case VoltageEvent:
        return static_cast<const CVazVoltageEvent&>(event).m_dValue;
    default:
        return 0.0;
    }
}

const CTimePgmEvent* FirstEvent(const CVazTimePgmEventList& list, LONG id)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent* event = list.GetNext(position);
        if (event->Event == id)
            return event;
    }
    return nullptr;
}

void ReadID(platform::Archive& archive, CObSeqID& id)
{
    LONG type = 0;
    archive >> type;
    id.Serialize(archive);
}

} // namespace

CSampleDataHeader::CSampleDataHeader()
{
    CreateMembers();
    CSampleDataHeader::SetDefaultValues();
}

CSampleDataHeader::CSampleDataHeader(const CSampleDataHeader& other) : CObjHeader(other)
{
    CreateMembers();
    *this = other;
}

CSampleDataHeader& CSampleDataHeader::operator=(const CSampleDataHeader& other)
{
    if (this == &other)
        return *this;
    CObjHeader::operator=(other);
    *sampleDef_ = *other.sampleDef_;
    *methodId_ = *other.methodId_;
    *resultId_ = *other.resultId_;
    *calib_ = *other.calib_;
    *properties_ = *other.properties_;
    *timePgm_ = *other.timePgm_;
    methodModifyTime_ = other.methodModifyTime_;
    information_ = other.information_;
    return *this;
}

CSampleDataHeader::~CSampleDataHeader() = default;

void CSampleDataHeader::CreateMembers()
{
    sampleDef_ = std::make_unique<SAMPLE_DEF>();
    methodId_ = std::make_unique<CMethodID>();
    resultId_ = std::make_unique<CSampleTableResultID>();
    calib_ = std::make_unique<CInstrumentCalib>();
    properties_ = std::make_unique<YxDictionary>();
    timePgm_ = std::make_unique<CVazTimePgmEventList>();
}

void CSampleDataHeader::InitID()
{
    sampleDef_->SetDefaultValues();
    methodId_->SetDefaultValues();
    resultId_->SetDefaultValues();
    calib_->SetDefaultValues();
    properties_->RemoveAll();
    timePgm_->Destroy();
}

void CSampleDataHeader::SetDefaultValues()
{
    CObjHeader::SetDefaultValues();
    InitID();
    methodModifyTime_ = platform::Time32::GetCurrentTime();
    information_ = SampleMethodInformation();
}

void CSampleDataHeader::SetDefaultValues(platform::Time32 time)
{
    CObjHeader::SetDefaultValues(time);
    InitID();
    methodModifyTime_ = time;
    information_ = SampleMethodInformation();
}

void CSampleDataHeader::Serialize(platform::Archive& archive)
{
    CObjHeader::Serialize(archive);
    if (archive.IsStoring()) {
        archive << ArchiveVersion;
        methodId_->Serialize(archive);
        archive << std::string_view(resultId_->GetObBarCode()) << std::string_view(resultId_->GetObSubjectID());
        resultId_->Serialize(archive);
        calib_->instrument.Serialize(archive);
        return;
    }
    LONG version = 0;
    archive >> version;
    if (version != ArchiveVersion && version != OldArchiveVersion)
        YxErr << "Unexpected version in CSampleDataHeader::Serialize " << YxeThrow;
    ReadID(archive, *methodId_);
    std::string barcode;
    std::string subjectId;
    if (version == ArchiveVersion)
        archive >> barcode >> subjectId;
    ReadID(archive, *resultId_);
    if (version == ArchiveVersion) {
        resultId_->SetObBarCode(barcode.c_str());
        resultId_->SetObSubjectID(subjectId.c_str());
    }
    ReadID(archive, calib_->instrument);
}

BOOL CSampleDataHeader::GetCVDelayVoltageTemperature(float& delay, float& voltage, float& temperature) const
{
    if (timePgm_->IsEmpty())
        return FALSE;
    const CTimePgmEvent* capTemp = FirstEvent(*timePgm_, CapTempEvent);
    if (capTemp == nullptr)
        return FALSE;
    temperature = static_cast<float>(EventValue(*capTemp));
    const CTimePgmEvent* separate = FirstEvent(*timePgm_, SeparateEvent);
    if (separate == nullptr)
        return FALSE;
    const float vs = static_cast<float>(EventValue(*separate));
    const float rs = static_cast<float>(separate->RampTime.m_Value);
    const float ts = static_cast<float>(separate->Time.m_Value);
    const CTimePgmEvent* second = FirstEvent(*timePgm_, VoltageEvent);
    if (second == nullptr) {
        voltage = vs;
        delay = rs / 2.0f;
        return TRUE;
    }
    const float vv = static_cast<float>(EventValue(*second));
    const float rv = static_cast<float>(second->RampTime.m_Value);
    const float tv = static_cast<float>(second->Time.m_Value);
    voltage = vv;
    const float elapsed = tv - ts;
    const float b = elapsed + rv;
    const float rampArea = vs * rs / 2.0f;
    const float flatArea = (b - rs) * vs;
    const float secondRampArea = rv * (vv - vs) / 2.0f;
    const float a = rampArea + flatArea + secondRampArea;
    const float quotient = a / vv;
    delay = b - quotient;
    return TRUE;
}

void CSampleDataHeader::GetMethodInformation()
{
    information_ = SampleMethodInformation();
    double lastSeparateStart = 0.0;
    bool separateSeen = false;
    for (POSITION position = timePgm_->GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent& event = *timePgm_->GetNext(position);
        switch (event.Event) {
        case CapTempEvent:
            information_.capTemperature = EventValue(event);
            break;
        case CapTempWaitEvent:
            information_.waitForTemperature =
                static_cast<const CVazCapTempWaitEvent&>(event).m_dMaxWaitTime > 0.0 ? 1 : 0;
            break;
        case SampleTempEvent:
            information_.denatureTemperature = 90.0;
            information_.denatureDuration = static_cast<int32_t>(event.Duration.m_Value);
            break;
        case PauseEvent:
            information_.pauseDuration = static_cast<int32_t>(event.Duration.m_Value);
            break;
        case InjectEvent:
            information_.injectionVoltage = EventValue(event);
            information_.injectionDuration = static_cast<int32_t>(event.Duration.m_Value);
            break;
        case SeparateEvent:
            information_.separationVoltage = EventValue(event);
            information_.separationRampTime = event.RampTime.m_Value / 60.0;
            information_.separationDuration = event.Duration.m_Value / 60.0;
            lastSeparateStart = event.dAbsoluteStart;
            separateSeen = true;
            break;
        case VoltageEvent:
            information_.secondVoltage = EventValue(event);
            information_.secondVoltageRampTime = event.RampTime.m_Value / 60.0;
            information_.secondVoltageStart =
                separateSeen ? (event.dAbsoluteStart - lastSeparateStart) / 60.0 : event.dAbsoluteStart / 60.0;
            break;
        default:
            break;
        }
    }
}
