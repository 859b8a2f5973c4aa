#include "system/toolbelt/objects/SampleResultIDs.h"

#include "platform/base/Archive.h"
#include "platform/base/Collation.h"

namespace {


template <class Value>
bool Holds(int comparison, const Value& left, const Value& right)
{
    switch (comparison) {
    case 0: return left >= right;
    case 1: return left > right;
    case 2: return left <= right;
    default: return left < right;
    }
}

} // namespace

// --- CSampleResultID ---

CSampleResultID::CSampleResultID(LONG objectType)
{
    SetObType(objectType);
}

CSampleResultID::CSampleResultID(LONG objectType, const char* name) : CObSeqID(name)
{
    SetObType(objectType);
}

CSampleResultID::CSampleResultID(LONG objectType, const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(objectType);
}

CSampleResultID::CSampleResultID(LONG objectType, const char* barcode, const char* subjectId)
    : CObSeqID(barcode, subjectId)
{
    SetObType(objectType);
}

CSampleResultID::CSampleResultID(LONG objectType, const char* name, const char* barcode, const char* subjectId)
    : CObSeqID(name, barcode, subjectId)
{
    SetObType(objectType);
}

CSampleResultID::CSampleResultID(LONG objectType, const char* name, LONG databaseId, const char* barcode,
                                 const char* subjectId)
    : CObSeqID(name, databaseId, barcode, subjectId)
{
    SetObType(objectType);
}

bool CSampleResultID::CompareBase(Comparison comparison, const CObSeqID& other) const
{
    switch (comparison) {
    case Comparison::GreaterOrEqual: return CObSeqID::operator>=(other);
    case Comparison::Greater: return CObSeqID::operator>(other);
    case Comparison::LessOrEqual: return CObSeqID::operator<=(other);
    case Comparison::Less: return CObSeqID::operator<(other);
    }
    return false;
}

bool CSampleResultID::Compare(Comparison comparison, const CObSeqID& other) const
{
    const auto* result = dynamic_cast<const CSampleResultID*>(&other);
    if (result == nullptr || other.GetObType() != GetObType() || !Equals(other)) {
        return CompareBase(comparison, other);
    }
    // The same identity: the run decides, sample number first.
    const std::pair<LONG, LONG> mine{m_sampleNumber, m_repeatNumber};
    const std::pair<LONG, LONG> theirs{result->m_sampleNumber, result->m_repeatNumber};
    return Holds(static_cast<int>(comparison), mine, theirs);
}

bool CSampleResultID::operator>=(const CObSeqID& other) const { return Compare(Comparison::GreaterOrEqual, other); }
bool CSampleResultID::operator>(const CObSeqID& other) const { return Compare(Comparison::Greater, other); }
bool CSampleResultID::operator<=(const CObSeqID& other) const { return Compare(Comparison::LessOrEqual, other); }
bool CSampleResultID::operator<(const CObSeqID& other) const { return Compare(Comparison::Less, other); }

void CSampleResultID::SetDefaultValues()
{
    CObSeqID::SetDefaultValues();
    m_sampleNumber = 0;
    m_repeatNumber = 0;
}

CObSeqID& CSampleResultID::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        CObSeqID::Serialize(archive);
        archive << m_sampleNumber << m_repeatNumber;
        return *this;
    }
    // Everything is read before anything changes, so a short archive leaves the id as it was.
    CObSeqID loaded(*this);
    loaded.Serialize(archive);
    LONG sampleNumber = 0;
    LONG repeatNumber = 0;
    archive >> sampleNumber >> repeatNumber;
    CObSeqID::operator=(loaded);
    m_sampleNumber = sampleNumber;
    m_repeatNumber = repeatNumber;
    return *this;
}

// --- CSampleDataID ---

CSampleDataID::CSampleDataID() : CSampleResultID(OBTYPE_SAMPLE_DATA) {}
CSampleDataID::CSampleDataID(const char* name) : CSampleResultID(OBTYPE_SAMPLE_DATA, name) {}
CSampleDataID::CSampleDataID(const char* name, LONG databaseId)
    : CSampleResultID(OBTYPE_SAMPLE_DATA, name, databaseId)
{
}
CSampleDataID::CSampleDataID(const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SAMPLE_DATA, barcode, subjectId)
{
}
CSampleDataID::CSampleDataID(const char* name, const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SAMPLE_DATA, name, barcode, subjectId)
{
}
CSampleDataID::CSampleDataID(const char* name, LONG databaseId, const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SAMPLE_DATA, name, databaseId, barcode, subjectId)
{
}

std::unique_ptr<CObSeqID> CSampleDataID::CloneID() const
{
    return std::make_unique<CSampleDataID>(*this);
}

void CSampleDataID::CopyID(CObSeqID& target) const
{
    CopyAs(*this, target);
}

// --- CSequenceResultID ---

CSequenceResultID::CSequenceResultID() : CSampleResultID(OBTYPE_SEQUENCE_RESULT) {}
CSequenceResultID::CSequenceResultID(const char* name) : CSampleResultID(OBTYPE_SEQUENCE_RESULT, name) {}
CSequenceResultID::CSequenceResultID(const char* name, const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SEQUENCE_RESULT, name, barcode, subjectId)
{
}

CSequenceResultID::CSequenceResultID(const CSampleResultID& other) : CSampleResultID(other) {}

CSequenceResultID& CSequenceResultID::operator=(const CSampleResultID& other)
{
    CSampleResultID::operator=(other);
    return *this;
}

std::unique_ptr<CObSeqID> CSequenceResultID::CloneID() const
{
    return std::make_unique<CSequenceResultID>(*this);
}

void CSequenceResultID::CopyID(CObSeqID& target) const
{
    CopyAs(*this, target);
    target.SetObType(GetObType());
}

// --- CGalvoScanDataID ---

CGalvoScanDataID::CGalvoScanDataID() : CSampleResultID(OBTYPE_GALVO_SCAN_DATA) {}
CGalvoScanDataID::CGalvoScanDataID(const char* name) : CSampleResultID(OBTYPE_GALVO_SCAN_DATA, name) {}

std::unique_ptr<CObSeqID> CGalvoScanDataID::CloneID() const
{
    return std::make_unique<CGalvoScanDataID>(*this);
}

void CGalvoScanDataID::CopyID(CObSeqID& target) const
{
    CopyAs(*this, target);
}

// --- CSampleID ---

CSampleID::CSampleID() : CSampleResultID(OBTYPE_SAMPLE) {}
CSampleID::CSampleID(const char* name) : CSampleResultID(OBTYPE_SAMPLE, name) {}

CSampleID::CSampleID(const char* name, LONG databaseId) : CSampleResultID(OBTYPE_SAMPLE, name, databaseId)
{
    m_sampleDataId.SetDatabaseID(databaseId);
}

CSampleID::CSampleID(const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SAMPLE, barcode, subjectId)
{
}

CSampleID::CSampleID(const char* name, const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SAMPLE, name, barcode, subjectId)
{
}

CSampleID::CSampleID(const char* name, LONG databaseId, const char* barcode, const char* subjectId)
    : CSampleResultID(OBTYPE_SAMPLE, name, databaseId, barcode, subjectId)
{
    m_sampleDataId.SetDatabaseID(databaseId);
}

CSampleID::CSampleID(const CSampleDataID& data) : CSampleResultID(OBTYPE_SAMPLE)
{
    *this = data;
}

CSampleID::CSampleID(const CSequenceResultID& result) : CSampleResultID(OBTYPE_SAMPLE)
{
    *this = result;
}

CSampleID& CSampleID::operator=(const CSampleDataID& data)
{
    const CSampleDataID copy(data); // `data` may be this sample's own data id
    CSampleResultID::operator=(copy);
    SetObType(OBTYPE_SAMPLE);
    m_resultType = copy.GetObType();
    m_sampleDataId = copy;
    return *this;
}

CSampleID& CSampleID::operator=(const CSequenceResultID& result)
{
    const CSequenceResultID copy(result);
    CSampleResultID::operator=(copy);
    SetObType(OBTYPE_SAMPLE);
    m_resultType = copy.GetObType();
    static_cast<CSampleResultID&>(m_sampleDataId) = copy;
    m_sampleDataId.SetObType(OBTYPE_SAMPLE_DATA);
    return *this;
}

void CSampleID::SetResultIDs(const CSequenceResultID& result, const CSampleDataID& data)
{
    const CSequenceResultID resultCopy(result);
    const CSampleDataID dataCopy(data);
    CSampleResultID::operator=(resultCopy);
    SetObType(OBTYPE_SAMPLE);
    m_resultType = resultCopy.GetObType();
    m_sampleDataId = dataCopy;
}

std::unique_ptr<CSampleDataID> CSampleID::CreateSampleDataID() const
{
    return std::make_unique<CSampleDataID>(m_sampleDataId);
}

std::unique_ptr<CSequenceResultID> CSampleID::CreateSequenceResultID() const
{
    return std::make_unique<CSequenceResultID>(static_cast<const CSampleResultID&>(*this));
}

CSampleID::operator CSequenceResultID() const
{
    return CSequenceResultID(static_cast<const CSampleResultID&>(*this));
}

bool CSampleID::CompareSample(Comparison comparison, const CObSeqID& other) const
{
    const int which = static_cast<int>(comparison);
    if (other.GetObType() / 1000 != 10) {
        return CompareBase(comparison, other);
    }
    if (other.GetObType() != OBTYPE_SAMPLE) {
        // Against a result of a sample: results of higher types come first.
        return Holds(which, other.GetObType(), m_resultType);
    }
    const auto* sample = dynamic_cast<const CSampleID*>(&other);
    if (sample == nullptr) {
        return CompareBase(comparison, other);
    }
    if (!m_sampleDataId.Equals(sample->m_sampleDataId)) {
        return Holds(which, m_sampleDataId, sample->m_sampleDataId);
    }
    // The sample that carries its data's own name heads the samples of that data.
    if (platform::CollateCompare(GetObName(), m_sampleDataId.GetObName()) == 0) {
        return comparison == Comparison::LessOrEqual || comparison == Comparison::Less;
    }
    if (m_resultType != sample->m_resultType) {
        return Holds(which, sample->m_resultType, m_resultType);
    }
    return Compare(comparison, other);
}

bool CSampleID::operator>=(const CObSeqID& other) const { return CompareSample(Comparison::GreaterOrEqual, other); }
bool CSampleID::operator>(const CObSeqID& other) const { return CompareSample(Comparison::Greater, other); }
bool CSampleID::operator<=(const CObSeqID& other) const { return CompareSample(Comparison::LessOrEqual, other); }
bool CSampleID::operator<(const CObSeqID& other) const { return CompareSample(Comparison::Less, other); }

std::unique_ptr<CObSeqID> CSampleID::CloneID() const
{
    return std::make_unique<CSampleID>(*this);
}

void CSampleID::CopyID(CObSeqID& target) const
{
    CopyAs(*this, target);
}

void CSampleID::SetDefaultValues()
{
    CSampleResultID::SetDefaultValues();
    SetObType(OBTYPE_SAMPLE);
    m_resultType = 0;
    m_sampleDataId.SetDefaultValues();
}
