#include "sequencing/rawtrace/DataStore.h"

#include <vector>

#include "sequencing/rawtrace/AdvDataContainer.h"
#include "sequencing/rawtrace/AnalysedDataContainer.h"

LONG CImpDataStoreSampleData::SetDataSet(double samplingRate, EWYN_DATACOLLECTION_TYPE collectionType,
                                         double startTime)
{
    LONG result = 0;
    if (ogram_->IsNewDataSetRequired(samplingRate, startTime, collectionType) != FALSE)
        result = ogram_->AddNewDataSet(samplingRate, startTime, collectionType);
    ogram_->SetOgramDataState(OGRAMDATA_ACQUIRING);
    return result;
}

LONG CImpDataStoreSampleData::GetCurrentDataSetDef(CDataSetDef& definition) const
{
    TraceReadGuard guard(ogram_->GetLock());
    if (const CDataSetDef* current = ogram_->GetCurrentDataSetDef(); current != nullptr)
        definition = *current;
    return 0;
}

double CImpDataStoreSampleData::GetCurrentSamplingRate() const
{
    TraceReadGuard guard(ogram_->GetLock());
    const CDataSetDef* current = ogram_->GetCurrentDataSetDef();
    return current != nullptr ? current->TimeSamplingRate : ogram_->GetSamplingRate();
}

LONG CImpDataStoreSampleData::GetCurrentCollectionType() const
{
    TraceReadGuard guard(ogram_->GetLock());
    const CDataSetDef* current = ogram_->GetCurrentDataSetDef();
    return current != nullptr ? current->nCollectionType : 0;
}

LONG CImpDataStoreSampleData::EndDataPoints()
{
    ogram_->SetOgramDataState(OGRAMDATA_ENDED);
    return 0;
}

LONG CImpDataStoreSampleData::Append(const void* records, LONG count)
{
    return ogram_->AppendPoints(records, count);
}

CImpDataStoreVaz::CImpDataStoreVaz(CComOgramData* ogram) : CImpDataStoreSampleData(ogram)
{
    ogram->SetRawDataType(RAWDATATYPE_VAZ);
}

CImpDataStoreAdv::CImpDataStoreAdv(CComOgramData* ogram) : CImpDataStoreSampleData(ogram)
{
    ogram->SetRawDataType(RAWDATATYPE_ADV);
}

CImpDataStoreGalvoScan::CImpDataStoreGalvoScan(CComOgramData* ogram) : CImpDataStoreSampleData(ogram)
{
    ogram->SetRawDataType(RAWDATATYPE_GALVOSCAN);
}

LONG CImpDataStoreGalvoScan::AddData(const VAZ_SAMPLEDATA* records, LONG count)
{
    const LONG result = GetOgramData()->AppendPoints(records, count, CComOgramData::FirstBlockRule::ContainerIsEmpty);
    return result == RAWTRACE_OUT_OF_MEMORY ? 0 : result;
}

CImpDuderDataStore::CImpDuderDataStore(CComOgramData* ogram) : CImpDataStoreSampleData(ogram)
{
    ogram->SetRawDataType(RAWDATATYPE_ANALYSED);
}

LONG CImpDuderDataStore::AddData(const EGRAMDATA* records, LONG count)
{
    if (records == nullptr || count <= 0)
        return 0;
    return Append(records, count);
}

LONG CImpDuderDataStore::AddMatrixData(const double* matrix, LONG stride, LONG count)
{
    if (matrix == nullptr || count <= 0)
        return 0;
    LONG next = 0;
    {
        TraceReadGuard guard(GetOgramData()->GetLock());
        next = GetOgramData()->GetContainer()->GetNumberOfRecords();
    }
    std::vector<EGRAMDATA> points(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        EGRAMDATA& point = points[static_cast<std::size_t>(i)];
        point.index = next + i;
        for (LONG dye = 0; dye < 4; ++dye)
            point.dye[dye] = static_cast<float>(matrix[static_cast<std::size_t>(dye) * static_cast<std::size_t>(stride) +
                                                       static_cast<std::size_t>(i)]);
    }
    return Append(points.data(), count);
}

namespace {

constexpr int PeakTable[21] = {18, 27, 41, 61, 91, 135, 202, 301, 449, 670, 1000,
                               670, 449, 301, 202, 135, 91, 61, 41, 27, 18};
constexpr int GeneratedRecords = 2401;

// The peak-table entry added at point i, 0 outside peaks.
int PeakAt(int i)
{
    if (i < 30)
        return 0;
    const int offset = (i - 30) % 60;
    return offset < 21 ? PeakTable[offset] : 0;
}

BYTE ClampByte(int value)
{
    return static_cast<BYTE>(value < 0 ? 0 : value < 256 ? value : 254);
}

// Absorbances beyond the fixed-point range (ten times a tall peak) saturate instead of wrapping.
LONG FixedPoint(double absorbance)
{
    const double scaled = absorbance * 268435456.0;
    return scaled >= 2147483647.0 ? 2147483647 : static_cast<LONG>(scaled);
}

WORD ClampWord(int value)
{
    return static_cast<WORD>(value < 0 ? 0 : value < 65536 ? value : 65534);
}

} // namespace

LONG GenerateVazRun(CImpDataStoreVaz& store, int capillary)
{
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    CChannelDef definition;
    store.SetChannelDef(CreateDefaultVAZChannelDef(definition));
    for (int i = 0; i < GeneratedRecords; ++i) {
        const int v = i + 1 + PeakAt(i);
        const int w = 10 * v;
        const int x = v / 10;
        VAZ_SAMPLEDATA record{};
        record.TimeTick = static_cast<DWORD>(16 * i);
        record.CapID = static_cast<BYTE>(capillary);
        record.Status = 0;
        record.CapCurr = ClampByte(200 - x);
        record.CapTemp = ClampByte(x);
        record.CapVolt = ClampByte(v / 10);
        record.SumCurr = ClampByte((200 - x) * 2);
        record.Filter1 = ClampWord(v);
        record.Filter2 = ClampWord(2 * w);
        record.Filter3 = ClampWord(w / 2);
        record.Filter4 = ClampWord(5 * w);
        store.AddData(&record, 1);
    }
    return store.EndDataPoints();
}

LONG GenerateAdvRun(CImpDataStoreAdv& store)
{
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    CChannelDef definition;
    store.SetChannelDef(CreateDefaultAdvChannelDef(definition));
    for (int i = 0; i < GeneratedRecords; ++i) {
        const double a = 0.0001 * i + 0.0001 + PeakAt(i) / 1000.0;
        const double factors[5] = {1.0, 2.0, 0.5, 5.0, 10.0};
        ADV_SAMPLEDATA record{};
        record.PointNumber = 16 * i;
        for (int d = 0; d < 5; ++d)
            record.Absorbance[d] = FixedPoint(factors[d] * a);
        const double m = 1000.0 * a;
        record.Voltage = static_cast<float>(m);
        record.Current = static_cast<float>(m / 10.0);
        record.CapTemperature = static_cast<float>(20.0 * m);
        record.SecondTemperature = static_cast<float>(20.0 - 20.0 * m);
        record.Pressure = static_cast<float>(m);
        store.AddData(&record, 1);
    }
    return store.EndDataPoints();
}
