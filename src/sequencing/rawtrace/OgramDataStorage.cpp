#include "sequencing/rawtrace/OgramDataStorage.h"

#include <algorithm>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/OgramData.h"
#include "inc/ErrorReport.h"
#include "sequencing/rawtrace/ComOgramData.h"
#include "sequencing/rawtrace/TraceBlob.h"
#include "system/sysmaster/SystemManager.h"

void COgramDataStorage::save_OGramData(DbConnection* connection, LONG key)
{
    save_OGramData(connection, key,
                   CSystemManager().GetVAZSystemProfileString("DATABASE", "SampleDataCompression", "LZSS"));
}

void COgramDataStorage::save_OGramData(DbConnection* connection, LONG key, const std::string& method)
{
    std::string storedMethod;
    std::vector<BYTE> blob;
    LONG rawDataType = 0;
    LONG packed = 0;
    {
        TraceReadGuard guard(ogram_->GetLock());
        CRawDataContainer& container = *ogram_->GetContainer();
        std::vector<BYTE> image;
        container.GetStoredImage(image);
        EncodeTraceBlob(method, image.data(), static_cast<LONG>(image.size()), storedMethod, blob);
        rawDataType = container.GetDataType();
        packed = container.GetPackedScale();
    }
    OgramData row(*connection);
    const bool exists = row.GetRow(key) == DBERR_SUCCESS;
    row.ClearRow();
    row.SetPrimaryKey(key);
    row.SetcompressionType(storedMethod.c_str());
    row.SetnChannel(ogram_->GetChannelNumber());
    row.SetnRawDataType((rawDataType & 0xFFFF) | ((packed + 1) << 16));
    row.SetnTotalDataPoints(ogram_->GetTotalPoints());
    row.SetRunStartTime(ogram_->GetRunStartTime());
    row.SetRunStopTime(ogram_->GetRunStopTime());
    row.SetSamplingRate(ogram_->GetSamplingRate());
    if (row.SetblobRawData(blob.data(), static_cast<std::int32_t>(blob.size())) != DBERR_SUCCESS ||
        (exists ? row.UpdateRow() : row.AddNewRow()) != DBERR_SUCCESS)
        YxErr << "save_OGramData -- the trace row of " << static_cast<int>(key) << " could not be written." << YxeThrow;
}

void COgramDataStorage::load_OGramData(DbConnection* connection, LONG key, WORD defaultPackedScale)
{
    OgramData row(*connection);
    if (row.GetRow(key) != DBERR_SUCCESS)
        YxErr << platform::Format("load_OGramData -- %d row not found in tblOgramData.", key) << YxeThrow;
    const std::string method = row.GetcompressionType();
    std::vector<BYTE> blob(static_cast<std::size_t>(std::max<std::int32_t>(row.GetblobRawDataLength(), 0)));
    if (!blob.empty() && row.GetblobRawData(blob.data()) != DBERR_SUCCESS)
        YxErr << platform::Format("load_OGramData -- the trace of %d cannot be read.", key) << YxeThrow;
    std::vector<BYTE> records;
    std::string error;
    if (!DecodeTraceBlob(method, blob.data(), blob.size(), records, error))
        YxErr << error << YxeThrow;

    const auto stored = static_cast<DWORD>(row.GetnRawDataType());
    if (!CreateRawDataContainer(static_cast<LONG>(stored & 0xFFFF))->IsStoredImageReadable(records.data(), records.size()))
        YxErr << platform::Format("load_OGramData -- the trace of %d is shorter than it says.", key) << YxeThrow;
    const DWORD high = stored >> 16;
    const WORD packed = high < 2 || high > 32000 ? defaultPackedScale : static_cast<WORD>(high - 1);
    ogram_->SetChannelNumber(row.GetnChannel());
    ogram_->SetRawDataType(static_cast<LONG>(stored & 0xFFFF));
    ogram_->SetPackedScaleFactor(packed);
    ogram_->SetRunValues(row.GetRunStartTime(), row.GetRunStopTime(), row.GetSamplingRate(),
                         row.GetnTotalDataPoints());
    TraceWriteGuard guard(ogram_->GetLock());
    CRawDataContainer& container = *ogram_->GetContainer();
    container.ResetCounters();
    container.AppendStoredImage(records.data(), records.size());
}

void COgramDataStorage::save_DataSetDefs(DbConnection* connection, LONG key)
{
    DataSetDef row(*connection);
    DeleteRows(connection, key);
    LONG order = 0;
    TraceReadGuard guard(ogram_->GetLock());
    for (const auto& set : ogram_->GetDataSets()) {
        row.ClearFilter();
        row.ClearRow();
        row.SetPrimaryKey(order++, key);
        row.SetnTotalPoints(set->nTotalPoints);
        row.SetStartTime(set->StartTime);
        row.SetStopTime(set->StopTime);
        row.SeteTimeSamplingMode(set->eTimeSamplingMode);
        row.SetTimeSamplingRate(set->TimeSamplingRate);
        row.SetStartWaveLength(set->StartWaveLength);
        row.SetStopWaveLength(set->StopWaveLength);
        row.SeteWavelengthSamplingMode(set->eWavelengthSamplingMode);
        row.SetWavelengthSamplingRate(set->WavelengthSamplingRate);
        row.SetSetStartTime(set->SetStartTime);
        row.SetSetStopTime(set->SetStopTime);
        row.SetnStartIndex(set->nStartIndex);
        row.SetnStopIndex(set->nStopIndex);
        row.SetnCollectionType(set->nCollectionType);
        if (row.AddNewRow() != DBERR_SUCCESS)
            YxErr << "save_DataSetDefs -- a data set of " << static_cast<int>(key) << " could not be written."
                  << YxeThrow;
    }
}

void COgramDataStorage::load_DataSetDefs(DbConnection* connection, LONG key)
{
    DataSetDef row(*connection);
    row.ClearFilter();
    row.SetnIdfObHeader(key);
    row.OrderBy(DATASETDEF_nCollectionOrder);
    std::vector<CDataSetDef> read;
    for (DBERR result = row.GetSubsetRows(); result == DBERR_SUCCESS; result = row.GetNextRow()) {
        CDataSetDef set;
        set.nTotalPoints = row.GetnTotalPoints();
        set.StartTime = row.GetStartTime();
        set.StopTime = row.GetStopTime();
        set.eTimeSamplingMode = row.GeteTimeSamplingMode();
        set.TimeSamplingRate = row.GetTimeSamplingRate();
        set.StartWaveLength = row.GetStartWaveLength();
        set.StopWaveLength = row.GetStopWaveLength();
        set.eWavelengthSamplingMode = row.GeteWavelengthSamplingMode();
        set.WavelengthSamplingRate = row.GetWavelengthSamplingRate();
        set.SetStartTime = row.GetSetStartTime();
        set.SetStopTime = row.GetSetStopTime();
        set.nStartIndex = row.GetnStartIndex();
        set.nStopIndex = row.GetnStopIndex();
        set.nCollectionType = row.GetnCollectionType();
        read.push_back(set);
    }
    TraceWriteGuard guard(ogram_->GetLock());
    for (const CDataSetDef& set : read)
        ogram_->GetDataSets().Add(set);
}

void COgramDataStorage::DeleteRows(DbConnection* connection, LONG key)
{
    DataSetDef sets(*connection);
    sets.ClearFilter();
    sets.SetnIdfObHeader(key);
    const DBERR deleted = sets.DeleteSubsetRows();
    if (deleted != DBERR_SUCCESS)
        YxErr << "The data sets of " << static_cast<int>(key) << " could not be removed." << YxeThrow;
}
