// The id factories of CObSeqID: they know every typed id class, so they live apart from the
// base class.
#include <cstdint>

#include "platform/base/Archive.h"
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

bool IsInstrumentType(LONG objectType)
{
    return objectType >= OBTYPE_INSTRUMENT_FIRST && objectType <= OBTYPE_INSTRUMENT_LAST;
}

// A copy of `id` in class T.
template <class T>
std::unique_ptr<CObSeqID> CopyInto(const CObSeqID& id)
{
    if (const auto* typed = dynamic_cast<const T*>(&id)) {
        return std::make_unique<T>(*typed);
    }
    // An id of that type held in another class: its identity, T's own fields at their defaults.
    auto copy = std::make_unique<T>();
    copy->CObSeqID::operator=(id);
    return copy;
}

} // namespace

std::unique_ptr<CObSeqID> CObSeqID::CreateNewID(LONG objectType)
{
    std::unique_ptr<CObSeqID> id;
    switch (objectType) {
    case OBTYPE_ANALYSIS_PARAMETERS: return std::make_unique<CAnalysisParametersID>();
    case OBTYPE_TEMPLATE: return std::make_unique<CTemplateID>();
    case OBTYPE_METHOD: return std::make_unique<CMethodID>();
    case OBTYPE_SAMPLE: return std::make_unique<CSampleID>();
    case OBTYPE_SAMPLE_DATA: return std::make_unique<CSampleDataID>();
    case OBTYPE_SEQUENCE_RESULT: return std::make_unique<CSequenceResultID>();
    case OBTYPE_GALVO_SCAN_DATA: return std::make_unique<CGalvoScanDataID>();
    case OBTYPE_COLOR_CALIBRATION: return std::make_unique<CColorCalibID>();
    case OBTYPE_MOBILITY_CALIBRATION: return std::make_unique<CMobilityCalibID>();
    case OBTYPE_SAMPLE_TABLE: return std::make_unique<CSampleTableID>();
    case OBTYPE_SAMPLE_TABLE_RESULT: return std::make_unique<CSampleTableResultID>();
    case OBTYPE_PROJECT: return std::make_unique<CProjectID>();
    // As in the copy factory, so that a stored fragment analysis result id, which carries sample
    // and repeat number, can be read back.
    case OBTYPE_FRAGMENT_RESULT: id = std::make_unique<CSequenceResultID>(); break;
    default:
        if (IsInstrumentType(objectType)) {
            id = std::make_unique<CInstrumentID>();
        } else {
            id = std::make_unique<CObSeqID>();
        }
        break;
    }
    id->SetObType(objectType);
    return id;
}

std::unique_ptr<CObSeqID> CObSeqID::CreateNewID(const CObSeqID* id)
{
    if (id == nullptr) {
        return nullptr;
    }
    switch (id->GetObType()) {
    case OBTYPE_ANALYSIS_PARAMETERS: return CopyInto<CAnalysisParametersID>(*id);
    case OBTYPE_TEMPLATE: return CopyInto<CTemplateID>(*id);
    case OBTYPE_METHOD: return CopyInto<CMethodID>(*id);
    case OBTYPE_SAMPLE: return CopyInto<CSampleID>(*id);
    case OBTYPE_SAMPLE_DATA: return CopyInto<CSampleDataID>(*id);
    case OBTYPE_SEQUENCE_RESULT:
    case OBTYPE_FRAGMENT_RESULT: return CopyInto<CSequenceResultID>(*id);
    case OBTYPE_GALVO_SCAN_DATA: return CopyInto<CGalvoScanDataID>(*id);
    case OBTYPE_COLOR_CALIBRATION: return CopyInto<CColorCalibID>(*id);
    case OBTYPE_MOBILITY_CALIBRATION: return CopyInto<CMobilityCalibID>(*id);
    case OBTYPE_SAMPLE_TABLE: return CopyInto<CSampleTableID>(*id);
    case OBTYPE_SAMPLE_TABLE_RESULT: return CopyInto<CSampleTableResultID>(*id);
    case OBTYPE_PROJECT: return CopyInto<CProjectID>(*id);
    default:
        if (IsInstrumentType(id->GetObType())) {
            return CopyInto<CInstrumentID>(*id);
        }
        return std::make_unique<CObSeqID>(*id);
    }
}

std::unique_ptr<CObSeqID> CObSeqID::CreateNewID(std::string_view tokenText)
{
    std::size_t end = 0;
    const long long value = LeadingNumber(tokenText, end);
    if (value == 0 || value > INT32_MAX || value < INT32_MIN) {
        return nullptr;
    }
    auto id = CreateNewID(static_cast<LONG>(value));
    id->FromToken(tokenText);
    return id;
}

std::unique_ptr<CObSeqID> CObSeqID::CreateNewID(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        return std::make_unique<CObSeqID>();
    }
    LONG objectType = 0;
    archive >> objectType;
    auto id = CreateNewID(objectType);
    id->Serialize(archive);
    return id;
}

std::unique_ptr<CObSeqID> CObSeqID::CloneID() const
{
    auto id = CreateNewID(m_objectType);
    CopyID(*id);
    return id;
}
