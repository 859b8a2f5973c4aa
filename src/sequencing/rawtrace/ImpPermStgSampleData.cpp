#include "sequencing/rawtrace/ImpPermStgSampleData.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/LocalTimestamp.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjHeaderPermStg.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/TimePgmEvent1.h"
#include "inc/ErrorReport.h"
#include "platform/base/Format.h"
#include "platform/base/MemFile.h"
#include "sequencing/method/TimePgmEventRow.h"
#include "sequencing/rawtrace/AdvDataContainer.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/OgramDataStorage.h"
#include "sequencing/rawtrace/RawSampleRecords.h"
#include "system/sysmaster/LogFile.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

constexpr std::size_t ChannelAssignmentBytes = 129 * 4;
constexpr std::size_t ObjectNameLength = 128;

// A stored date whose year is not above 0 or whose month or day is 0 reads as now.
platform::Time32 FromTimestamp(const tagTIMESTAMP_STRUCT& stamp)
{
    if (stamp.year <= 0 || stamp.month == 0 || stamp.day == 0)
        return platform::Time32::GetCurrentTime();
    const auto time =
        platform::Time32::FromLocal(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
    return time.value_or(platform::Time32::GetCurrentTime());
}

// An object name of at most 128 characters, else the load fails. A longer stored text arrives
// cut to the column's 128, so the row tells whether it was cut.
std::string ObjectName(const SampleData& row, SAMPLEDATACOLUMN column, const char* text, const char* name)
{
    std::string value = text != nullptr ? text : "";
    if (row.TextCut(column) || value.size() > ObjectNameLength)
        YxErr << "Field '" << name << "' is too large to fit in an OBJNAME\n" << YxeThrow;
    return value;
}

std::vector<BYTE> ReadBlob(std::int32_t length, const std::function<DBERR(unsigned char*)>& read)
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(std::max(length, std::int32_t{0})));
    if (!bytes.empty() && read(bytes.data()) != DBERR_SUCCESS)
        YxErr << "A blob of the sample row cannot be read. " << YxeThrow;
    return bytes;
}

std::vector<BYTE> Archived(const std::function<void(platform::Archive&)>& write)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        write(archive);
    }
    return file.Detach();
}

void Restore(std::vector<BYTE> bytes, const std::function<void(platform::Archive&)>& read)
{
    platform::MemFile file(std::move(bytes));
    platform::Archive archive(file, platform::Archive::load);
    read(archive);
}

void SetVial(const WYNVIALLOCATION& vial, SampleData& row, void (SampleData::*setRow)(std::int32_t),
             void (SampleData::*setColumn)(std::int32_t))
{
    (row.*setRow)(vial.LetterIndex());
    (row.*setColumn)(vial.NumberIndex());
}

} // namespace

bool IsLaboratoryObject(const CObSeqID& id)
{
    return id.GetDatabaseID() % 1000 == 1;
}

std::string EncodeDyeSpectra(const float* spectra)
{
    std::string text;
    for (int i = 0; i < 16; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &spectra[i], sizeof bits);
        text += platform::Format("%08X", bits);
    }
    return text;
}

bool DecodeDyeSpectra(const std::string& text, float* spectra)
{
    if (text.size() != 128)
        return false;
    float decoded[16];
    for (int i = 0; i < 16; ++i) {
        std::uint32_t bits = 0;
        for (int k = 0; k < 8; ++k) {
            const int c = std::toupper(static_cast<unsigned char>(text[static_cast<std::size_t>(i * 8 + k)]));
            if (!std::isxdigit(c))
                return false;
            bits = (bits << 4) | static_cast<std::uint32_t>(c > 64 ? c - 7 - 48 : c - 48);
        }
        std::memcpy(&decoded[i], &bits, sizeof bits);
    }
    std::memcpy(spectra, decoded, sizeof decoded);
    return true;
}

LONG CImpPermStgSampleData::Load(DbConnection* connection)
{
    if (IsLaboratoryObject(sample_.GetID()))
        return RAWTRACE_MISSING_PART;
    if (connection == nullptr)
        return SAMPLEDATA_NOT_FOUND;
    // Everything is read into a fresh object first, so that a failed load changes nothing.
    CComSampleData loaded;
    loaded.SetID(sample_.GetID());
    try {
        CDbLock lock(connection);
        const LONG key = CDbObjectMgr(connection).FindObject(CObSeqDbID(sample_.GetID()), nullptr);
        if (key == 0)
            return SAMPLEDATA_NOT_FOUND;
        CSampleDataHeader& header = loaded.GetHeader();
        if (CObjHeaderPermStg().SetRecordID(key).SetHeader(&header).Load(connection) == 0)
            YxErr << "Error loading object header. " << YxeThrow;
        loaded.GetID().SetObBarCode(std::string(header.GetBarcode()).c_str());
        loaded.GetID().SetObSubjectID(std::string(header.GetSubjectID()).c_str());
        COgramDataStorage trace(&loaded.GetOgramData());
        trace.load_OGramData(connection, key, 4);
        CImpPermStgSampleData part(loaded);
        part.LoadSampleRow(*connection, key);
        part.LoadTimePgm(*connection, key);
        trace.load_DataSetDefs(connection, key);
        CChannelDef definition;
        if (loaded.GetOgramData().GetRawDataType() == RAWDATATYPE_ADV)
            CreateDefaultAdvChannelDef(definition);
        else
            CreateDefaultVAZChannelDef(definition);
        loaded.GetOgramData().SetChannelDef(definition);
    } catch (const std::exception& error) {
        YxErr << "Critical error in CImpPermStgSampleData::Load(): " << error << YxeReport;
        return SAMPLEDATA_LOAD_FAILED;
    }
    sample_.GetHeader() = loaded.GetHeader();
    sample_.SetID(loaded.GetID());
    sample_.SetDevice(loaded.GetDevice());
    sample_.DyeSpectra() = loaded.DyeSpectra();
    if (loaded.GetDataLog() != nullptr)
        sample_.CreateDataLog().CopyLogEntries(*loaded.GetDataLog());
    CComOgramData& ogram = sample_.GetOgramData();
    CComOgramData& source = loaded.GetOgramData();
    ogram.Erase();
    ogram.SetRawDataType(source.GetRawDataType());
    CChannelDef definition;
    source.GetChannelDef(definition);
    ogram.SetChannelDef(definition);
    ogram.SetPackedScaleFactor(source.GetPackedScaleFactor());
    {
        TraceWriteGuard guard(ogram.GetLock());
        LONG used = 0;
        BOOL owned = FALSE;
        const BYTE* records = source.GetContainer()->GetBuffer(used, owned);
        ogram.GetContainer()->AppendBuffer(records, used);
        for (const auto& set : source.GetDataSets())
            ogram.GetDataSets().Add(*set);
        ogram.SetChannelNumber(source.GetChannelNumber());
        ogram.SetRunValues(source.GetRunStartTime(), source.GetRunStopTime(), source.GetSamplingRate(),
                           source.GetTotalPoints());
    }
    sample_.SetModified(FALSE);
    sample_.SetLoaded(TRUE);
    return 0;
}

void CImpPermStgSampleData::LoadSampleRow(DbConnection& connection, LONG key)
{
    SampleData row(connection);
    if (row.GetRow(key) != DBERR_SUCCESS)
        return;
    CSampleDataHeader& header = sample_.GetHeader();
    sample_.SetDevice(row.GetSampleDataDevice());
    header.MethodID().SetObName(
        ObjectName(row, SAMPLEDATA_strMethodName, row.GetstrMethodName(), "strMethodName").c_str());
    header.SampleTableResultID().SetObName(
        ObjectName(row, SAMPLEDATA_strSampleTableResultName, row.GetstrSampleTableResultName(),
                   "strSampleTableResultName").c_str());
    CInstrumentCalib& calib = header.InstrumentCalib();
    calib.instrument.SetObName(
        ObjectName(row, SAMPLEDATA_strInstrumentID, row.GetstrInstrumentID(), "strInstrumentID").c_str());

    SAMPLE_DEF& definition = header.SampleDef();
    definition.eSampleType = row.GeteSampleType();
    definition.eDataSource = row.GeteDataSource();
    definition.eSampleSequence = row.GeteSampleSequence();
    definition.bSampleTableRun = row.GetbSampleTableRun();
    definition.injectionVial.SetLetterIndex(row.GetnInjectionVialRow());
    definition.injectionVial.SetNumberIndex(row.GetnInjectionVialCol());
    definition.bufferVial.SetLetterIndex(row.GetnBufferVialRow());
    definition.bufferVial.SetNumberIndex(row.GetnBufferVialCol());
    definition.purgeVial.SetLetterIndex(row.GetnPurgeVialRow());
    definition.purgeVial.SetNumberIndex(row.GetnPurgeVialCol());
    definition.nCalibLevel = row.GetnCalibLevel();
    definition.nRepeatNumber = row.GetnRepeatNumber();
    definition.nSampleNumber = row.GetnSampleNumber();
    definition.nRetryNumber = row.GetnRetryNumber();
    definition.nMaxRepeatNumber = row.GetnMaxRepeatNumber();
    definition.InternalStdAmt = row.GetInternalStdAmt();
    definition.ScaleFactor = row.GetScaleFactor();
    definition.SampleAmount = row.GetSampleAmount();
    definition.eSampleRepeatStatus = row.GeteSampleRepeatStatus();
    const std::string operatorName = row.GetszOperatorName();
    if (row.TextCut(SAMPLEDATA_szOperatorName) || operatorName.size() >= SAMPLE_DEF::kOperatorNameSize)
        YxErr << "Field 'szOperatorName' is too large to fit in the sample definition\n" << YxeThrow;
    definition.SetOperatorName(operatorName.c_str());
    definition.runTime = FromTimestamp(row.GetdateDataCollected());

    calib.instrument.SetInstallTime(platform::Time32(row.GetinstrInstallTime()));
    calib.capillary.installTime = platform::Time32(row.GetcapInstallTime());
    header.SetMethodModifyTime(platform::Time32(row.GettMethodModifyTime()));
    calib.capillary.hoursUsed = row.GettCapNumberOfHoursUsed();
    calib.deadtime.deadTime = row.GetdDeadTime();
    calib.capillary.capillaryId = row.GetszCapillaryID();
    calib.capillary.partNumber = row.GetszCapillaryPartNumber();
    calib.capillary.lotNumber = row.GetszCapillaryLotNumber();
    calib.capillary.capillaryType = row.GetszCapillaryType();
    calib.capillary.totalLengthCm = row.GetdcmTotalLength();
    calib.capillary.lengthToDetectorCm = row.GetdcmLengthToDetector();
    calib.capillary.diameterMm = row.GetdmmDiameter();
    calib.capillary.runs = row.GetnRuns();
    calib.capillary.gelType = row.GetsGelType();
    calib.capillary.gelPartNumber = row.GetsGelPartNumber();
    calib.capillary.gelLotNumber = row.GetsGelLotNumber();
    calib.capillary.gelInstallDate = FromTimestamp(row.GettGelInstallDate());
    calib.capillary.gelHoursUsed = row.GettGelNumberOfHoursUsed();
    calib.buffer.type = row.GetsBufferType();
    calib.buffer.partNumber = row.GetsBufferPartNumber();
    calib.buffer.lotNumber = row.GetsBufferLotNumber();
    // Collection fraction, scale, time offsets and every dead-time value but the dead time come
    // from the current calibration constants.
    calib.UpdateToCurrentValues();

    const std::vector<BYTE> properties =
        ReadBlob(row.GetblobUserPropertiesLength(), [&](unsigned char* b) { return row.GetblobUserProperties(b); });
    if (!properties.empty())
        Restore(properties, [&](platform::Archive& archive) { header.UserProperties().Serialize(archive); });
    const std::vector<BYTE> dataLog =
        ReadBlob(row.GetblobSampleDataLogLength(), [&](unsigned char* b) { return row.GetblobSampleDataLog(b); });
    if (!dataLog.empty()) {
        CLogFile& log = sample_.CreateDataLog();
        bool read = true;
        Restore(dataLog, [&](platform::Archive& archive) { read = log.SerializeCompressed(archive) != FALSE; });
        if (!read)
            YxErr << "Error loading the data log. " << YxeThrow;
    }
}

void CImpPermStgSampleData::LoadTimePgm(DbConnection& connection, LONG key)
{
    CVazTimePgmEventList list;
    TimePgmEvent1 row(connection);
    row.ClearFilter();
    row.SetnIdfSampleData(key);
    row.OrderBy(TIMEPGMEVENT1_nListOrder);
    std::string spectra;
    for (DBERR read = row.GetSubsetRows(); read == DBERR_SUCCESS; read = row.GetNextRow()) {
        if (row.GetnListOrder() == DyeSpectraListOrder) {
            spectra = row.GetstrSubclassData();
            continue;
        }
        CVazTimePgmEvent* event = CreateVazTimePgmEvent(row.GetEvent());
        if (event == nullptr)
            YxErr << platform::Format("Invalid time program Event ID encountered while loading sample data header %d\n",
                                      key)
                  << YxeThrow;
        ReadEventRow(row, *event);
        list.AddTail(event);
    }
    sample_.GetHeader().TimePgm() = list;
    sample_.DyeSpectra().fill(0.0f);
    DecodeDyeSpectra(spectra, sample_.DyeSpectra().data());
}

LONG CImpPermStgSampleData::Save(DbConnection* connection)
{
    if (IsLaboratoryObject(sample_.GetID()))
        return RAWTRACE_MISSING_PART;
    if (connection == nullptr)
        return SAMPLEDATA_SAVE_FAILED;
    try {
        const LONG saved = storecore::SaveAsOneTransaction(*connection, [&](DbConnection& db) -> LONG {
            CDbObjectMgr objects(&db);
            const CObSeqDbID id(sample_.GetID());
            LONG key = objects.FindObject(id, nullptr);
            const int isNew = key == 0 ? 1 : 0;
            if (isNew != 0) {
                key = objects.CreateHeader(id);
                if (key == 0)
                    YxErr << "Error saving object header. " << YxeThrow;
            } else {
                SampleData row(db);
                if (row.GetRow(key) == DBERR_SUCCESS && row.DeleteRow() != DBERR_SUCCESS)
                    YxErr << "Error removing the old sample row. " << YxeThrow;
                TimePgmEvent1 events(db);
                events.ClearFilter();
                events.SetnIdfSampleData(key);
                if (events.DeleteSubsetRows() != DBERR_SUCCESS)
                    YxErr << "Error removing the old time program. " << YxeThrow;
            }
            CSampleDataHeader& header = sample_.GetHeader();
            header.SetBarcode(sample_.GetID().GetObBarCode().c_str());
            header.SetSubjectID(sample_.GetID().GetObSubjectID().c_str());
            if (CObjHeaderPermStg().SetNewObject(isNew).SetRecordID(key).SetHeader(&header).Save(&db) == 0)
                YxErr << "Error saving object header. " << YxeThrow;
            Step("header");
            COgramDataStorage trace(&sample_.GetOgramData());
            trace.save_OGramData(&db, key);
            Step("trace");
            SaveSampleRow(db, key);
            Step("sample");
            SaveTimePgm(db, key);
            Step("time program");
            trace.save_DataSetDefs(&db, key);
            Step("data sets");
            return 1;
        });
        if (saved == 0)
            YxErr << "The sample's transaction was not committed. " << YxeThrow;
    } catch (const std::exception& error) {
        YxErr << "CImpPermStgSampleData::Save() critical error: " << error << YxeReport;
        return SAMPLEDATA_SAVE_FAILED;
    }
    sample_.SetModified(FALSE);
    sample_.SetLoaded(TRUE);
    return 0;
}

void CImpPermStgSampleData::SaveSampleRow(DbConnection& connection, LONG key)
{
    const CSampleDataHeader& header = sample_.GetHeader();
    const CInstrumentCalib& calib = header.InstrumentCalib();
    const SAMPLE_DEF& definition = const_cast<CSampleDataHeader&>(header).SampleDef();
    SampleData row(connection);
    row.ClearRow();
    row.SetPrimaryKey(key);
    row.SetSampleDataDevice(sample_.GetDevice());
    row.SetstrRunLogID(sample_.GetRunLogName().c_str());
    row.SetstrMethodName(header.MethodID().GetObName().c_str());
    row.SetstrSampleTableResultName(header.SampleTableResultID().GetObName().c_str());
    row.SetstrInstrumentID(calib.instrument.GetObName().c_str());
    row.SetinstrInstallTime(static_cast<std::int32_t>(calib.instrument.GetInstallTime().GetTime()));
    row.SetcapInstallTime(static_cast<std::int32_t>(calib.capillary.installTime.GetTime()));
    row.SettMethodModifyTime(static_cast<std::int32_t>(header.GetMethodModifyTime().GetTime()));
    row.SettCapNumberOfHoursUsed(calib.capillary.hoursUsed);
    row.SeteSampleType(definition.eSampleType);
    row.SeteDataSource(definition.eDataSource);
    row.SeteSampleSequence(definition.eSampleSequence);
    row.SetbSampleTableRun(static_cast<std::int16_t>(definition.bSampleTableRun));
    SetVial(definition.injectionVial, row, &SampleData::SetnInjectionVialRow, &SampleData::SetnInjectionVialCol);
    SetVial(definition.bufferVial, row, &SampleData::SetnBufferVialRow, &SampleData::SetnBufferVialCol);
    SetVial(definition.purgeVial, row, &SampleData::SetnPurgeVialRow, &SampleData::SetnPurgeVialCol);
    row.SetnCalibLevel(definition.nCalibLevel);
    row.SetnRepeatNumber(definition.nRepeatNumber);
    row.SetnSampleNumber(definition.nSampleNumber);
    row.SetnRetryNumber(definition.nRetryNumber);
    row.SetnMaxRepeatNumber(definition.nMaxRepeatNumber);
    row.SetInternalStdAmt(definition.InternalStdAmt);
    row.SetScaleFactor(definition.ScaleFactor);
    row.SetSampleAmount(definition.SampleAmount);
    row.SeteSampleRepeatStatus(definition.eSampleRepeatStatus);
    row.SetszOperatorName(definition.szOperatorName);
    row.SetdateDataCollected(ToTimestamp(definition.runTime), 0);
    const CDeadtimeCalib& dead = calib.deadtime;
    row.SetdDeadTime(dead.deadTime);
    row.SetdMaxDeadTimeGain(dead.maxDeadTimeGain);
    row.SetdDeadTimeGainThreshhold(dead.deadTimeGainThreshold);
    row.SetdDeadTimeBeta(dead.beta);
    row.SetdDeadTimeGamma(dead.gamma);
    row.SetdDeadTimeMaxRatio(dead.maxRatio);
    row.SetdDeadtimeThreshold(dead.deadTimeThreshold);
    row.SetdMaxColorCounts0(dead.maxColorCounts[0]);
    row.SetdMaxColorCounts1(dead.maxColorCounts[1]);
    row.SetdMidColorCounts0(dead.midColorCounts[0]);
    row.SetdMidColorCounts1(dead.midColorCounts[1]);
    row.SetdCollectionFraction(calib.collectionFraction);
    row.SetdScale(calib.scale);
    row.SetdTimeOffsetFactor0(calib.timeOffsetFactors[0]);
    row.SetdTimeOffsetFactor1(calib.timeOffsetFactors[1]);
    row.SetdTimeOffsetFactor2(calib.timeOffsetFactors[2]);
    row.SetdTimeOffsetFactor3(calib.timeOffsetFactors[3]);
    row.SetszInstrumentSerialNumber(calib.instrument.GetSerialNumber().c_str());
    row.SetszFirmwareVersion(calib.instrument.GetFirmwareVersion().c_str());
    row.SetszVXDVersion(calib.instrument.GetDriverVersion().c_str());
    row.SetszCapillaryID(calib.capillary.capillaryId.c_str());
    row.SetszCapillaryPartNumber(calib.capillary.partNumber.c_str());
    row.SetszCapillaryLotNumber(calib.capillary.lotNumber.c_str());
    row.SetszCapillaryType(calib.capillary.capillaryType.c_str());
    row.SetdcmTotalLength(calib.capillary.totalLengthCm);
    row.SetdcmLengthToDetector(calib.capillary.lengthToDetectorCm);
    row.SetdmmDiameter(calib.capillary.diameterMm);
    row.SetnRuns(calib.capillary.runs);
    row.SetsGelType(calib.capillary.gelType.c_str());
    row.SetsGelPartNumber(calib.capillary.gelPartNumber.c_str());
    row.SetsGelLotNumber(calib.capillary.gelLotNumber.c_str());
    row.SettGelInstallDate(ToTimestamp(calib.capillary.gelInstallDate), 0);
    row.SettGelNumberOfHoursUsed(calib.capillary.gelHoursUsed);
    row.SetsBufferType(calib.buffer.type.c_str());
    row.SetsBufferPartNumber(calib.buffer.partNumber.c_str());
    row.SetsBufferLotNumber(calib.buffer.lotNumber.c_str());

    CChannelDef definitionOfChannels;
    sample_.GetOgramData().GetChannelDef(definitionOfChannels);
    row.SeteChannelType(definitionOfChannels.GetLayoutType());
    row.SetnDeviceType(definitionOfChannels.GetDevice());
    row.SetnNumbPhysChannels(definitionOfChannels.GetComponentCount());
    std::int32_t assignment[129];
    for (int channel = 0; channel < 129; ++channel)
        assignment[channel] = definitionOfChannels.GetPhysChannel(channel);
    const std::vector<BYTE> channelSet =
        Archived([&](platform::Archive& archive) {
        CBitVector channels = definitionOfChannels.GetChannels();
        channels.Serialize(archive);
    });
    const std::vector<BYTE> properties = Archived(
        [&](platform::Archive& archive) { const_cast<CSampleDataHeader&>(header).UserProperties().Serialize(archive); });
    if (sample_.GetDataLog() == nullptr)
        sample_.CreateDataLog();
    std::vector<BYTE> dataLog;
    bool logWritten = true;
    if (sample_.GetDataLog()->GetNumLogMsgs() > 0)
        dataLog = Archived([&](platform::Archive& archive) {
            logWritten = sample_.GetDataLog()->SerializeCompressed(archive) != FALSE;
        });
    if (!logWritten)
        YxErr << "Error saving the data log. " << YxeThrow;
    if (!dataLog.empty() &&
        row.SetblobSampleDataLog(dataLog.data(), static_cast<std::int32_t>(dataLog.size())) != DBERR_SUCCESS)
        YxErr << "Error saving the data log. " << YxeThrow;
    if (row.SetblobChannelAssignment(reinterpret_cast<const unsigned char*>(assignment), ChannelAssignmentBytes) !=
            DBERR_SUCCESS ||
        row.SetblobChanVector(channelSet.data(), static_cast<std::int32_t>(channelSet.size())) != DBERR_SUCCESS ||
        row.SetblobUserProperties(properties.data(), static_cast<std::int32_t>(properties.size())) != DBERR_SUCCESS ||
        row.AddNewRow() != DBERR_SUCCESS)
        YxErr << "Error saving the sample row. " << YxeThrow;
}

void CImpPermStgSampleData::SaveTimePgm(DbConnection& connection, LONG key)
{
    TimePgmEvent1 row(connection);
    LONG order = 0;
    const CVazTimePgmEventList& list = sample_.GetHeader().TimePgm();
    for (POSITION position = list.GetHeadPosition(); position != nullptr; order += 10) {
        const auto* event = CVazTimePgmEventList::Vaz(list.GetNext(position));
        row.ClearFilter();
        row.ClearRow();
        row.SetPrimaryKey(key, order);
        WriteEventRow(*event, row);
        if (row.AddNewRow() != DBERR_SUCCESS)
            YxErr << "Error saving a time program event. " << YxeThrow;
    }
    row.ClearFilter();
    row.ClearRow();
    row.SetPrimaryKey(key, DyeSpectraListOrder);
    row.SetstrSubclassData(EncodeDyeSpectra(sample_.DyeSpectra().data()).c_str());
    if (row.AddNewRow() != DBERR_SUCCESS)
        YxErr << "Error saving the dye spectra. " << YxeThrow;
}

LONG CImpPermStgSampleData::FakeDeviceLoad(LONG device, LONG capillary)
{
    sample_.SetDevice(device);
    if (device == CComSampleData::DeviceAdv)
        return GenerateAdvRun(sample_.GetDataStoreAdv());
    return GenerateVazRun(sample_.GetDataStore(), static_cast<int>(capillary));
}
