#include "sequencing/rawtrace/SampleArchive.h"

#include <memory>
#include <string>
#include <vector>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjectFile.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/storecore/ProjectInBlob.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SampleDataV1.h"
#include "dbase/tablestore/SampleDataV2.h"
#include "dbase/tablestore/TimePgmEvent1.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Format.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "sequencing/rawtrace/SampleDataHeader.h"
#include "sequencing/rawtrace/TraceArchiveRows.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

constexpr LONG SampleObjectType = 10001;
// The fewest bytes one archived time program row takes: its order, fixed columns and two empty
// strings.
constexpr std::uint64_t MinimumEventBytes = 82;

template <class Table>
std::int32_t CountRows(Table& table)
{
    std::int32_t count = 0;
    for (DBERR read = table.GetSubsetRows(); read == DBERR_SUCCESS; read = table.GetNextRow())
        ++count;
    return count;
}

// The sample row of one archive version, read before anything is written.
struct ArchivedSampleRow {
    std::unique_ptr<SampleData> v3;
    std::unique_ptr<SampleDataV2> v2;
    std::unique_ptr<SampleDataV1> v1;

    void Read(DbConnection& connection, platform::Archive& archive, std::int32_t version)
    {
        if (version == 3) {
            v3 = std::make_unique<SampleData>(connection);
            v3->ClearRow();
            v3->Serialize(archive, 0);
        } else if (version == 2) {
            v2 = std::make_unique<SampleDataV2>(connection);
            v2->ClearRow();
            v2->Serialize(archive, 0);
            // The names are set again from their own values, as the layout's reader did.
            v2->SetstrMethodName(std::string(v2->GetstrMethodName()).c_str());
            v2->SetstrSampleTableResultName(std::string(v2->GetstrSampleTableResultName()).c_str());
        } else {
            v1 = std::make_unique<SampleDataV1>(connection);
            v1->ClearRow();
            v1->Serialize(archive, 0);
        }
    }

    DBERR Insert(LONG key)
    {
        if (v3 != nullptr) {
            v3->SetstrMethodName(std::string(v3->GetstrMethodName()).c_str());
            v3->SetPrimaryKey(key);
            return v3->AddNewRow();
        }
        if (v2 != nullptr) {
            v2->SetPrimaryKey(key);
            return v2->AddNewRow();
        }
        v1->SetPrimaryKey(key);
        return v1->AddNewRow();
    }
};

// Everything one archive holds, read whole before anything is written. Reading touches no
// database.
struct SampleArchiveContent {
    explicit SampleArchiveContent(DbConnection& connection) : header(connection), trace(connection) {}

    void Read(DbConnection& connection, platform::Archive& archive, std::int32_t version)
    {
        tracearchive::ReadHeaderRow(archive, header);
        sample.Read(connection, archive, version);
        trace.ClearRow();
        trace.Serialize(archive, 0);
        for (std::int32_t count = tracearchive::ReadCount(archive, MinimumEventBytes); count > 0; --count) {
            std::int32_t order = 0;
            archive >> order;
            auto row = std::make_unique<TimePgmEvent1>(connection);
            row->ClearRow();
            row->Serialize(archive, 0);
            events.emplace_back(order, std::move(row));
        }
        sets = tracearchive::ReadDataSetRows(connection, archive);
    }

    ObHeader header;
    ArchivedSampleRow sample;
    OgramData trace;
    std::vector<std::pair<std::int32_t, std::unique_ptr<TimePgmEvent1>>> events;
    tracearchive::DataSetRows sets;
};

} // namespace

bool ReadSampleArchive(DbConnection& connection, platform::Archive& archive)
{
    std::int32_t version = 0;
    archive >> version;
    if (version < 1 || version > 3)
        return false;
    SampleArchiveContent content(connection);
    content.Read(connection, archive, version);
    return true;
}

BOOL ArchiveSampledata(DbConnection& connection, platform::Archive& archive, LONG key)
{
    archive << static_cast<std::int32_t>(SampleArchiveVersion);
    if (!tracearchive::WriteHeaderRow(connection, archive, key))
        return FALSE;
    SampleData sample(connection);
    if (sample.GetRow(key) != DBERR_SUCCESS)
        return FALSE;
    sample.Serialize(archive, 0);
    OgramData trace(connection);
    if (trace.GetRow(key) != DBERR_SUCCESS)
        return FALSE;
    trace.Serialize(archive, 0);

    TimePgmEvent1 events(connection);
    events.ClearFilter();
    events.SetnIdfSampleData(key);
    archive << CountRows(events);
    events.ClearFilter();
    events.SetnIdfSampleData(key);
    events.OrderBy(TIMEPGMEVENT1_nListOrder);
    for (DBERR read = events.GetSubsetRows(); read == DBERR_SUCCESS; read = events.GetNextRow()) {
        archive << static_cast<std::int32_t>(events.GetnListOrder());
        events.Serialize(archive, 0);
    }

    tracearchive::WriteDataSetRows(connection, archive, key);
    return TRUE;
}

BOOL RestoreSampledata(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey)
{
    newKey = 0;
    std::int32_t version = 0;
    archive >> version;
    if (version < 1 || version > 3)
        return FALSE;
    // The whole archive is read first: a damaged one throws before anything is written.
    SampleArchiveContent content(connection);
    content.Read(connection, archive, version);
    ObHeader& header = content.header;
    ArchivedSampleRow& sample = content.sample;
    OgramData& trace = content.trace;
    auto& events = content.events;
    tracearchive::DataSetRows& sets = content.sets;

    const std::string archivedName = header.GetstrObName();
    const LONG type = header.GetnIdfCOM_Type();
    LONG key = 0;
    const LONG done = storecore::SaveAsOneTransaction(connection, [&](DbConnection& db) -> LONG {
        key = ObHeader(db).NcAutonumbernIdObHeader();
        if (key == 0)
            return FALSE;
        if (!tracearchive::CompleteHeaderRow(header, key, tracearchive::UniqueName(db, archivedName, type), projectKey))
            return FALSE;
        trace.SetPrimaryKey(key);
        if (trace.AddNewRow() != DBERR_SUCCESS || sample.Insert(key) != DBERR_SUCCESS)
            return FALSE;
        for (auto& [order, row] : events) {
            row->SetPrimaryKey(key, order);
            if (row->AddNewRow() != DBERR_SUCCESS)
                return FALSE;
        }
        if (!tracearchive::InsertDataSetRows(sets, key))
            return FALSE;
        CSampleDataHeader reader;
        SetProjectInBlob(&db, reader, key, projectKey);
        return TRUE;
    });
    if (done == 0)
        return FALSE;
    newKey = key;
    return TRUE;
}

BOOL ExportSampleToYxFile(DbConnection& connection, const char* sampleName, std::string& path)
{
    CMemArchive archive(0);
    {
        CDbLock lock(&connection);
        const LONG key = CDbObjectMgr(&connection).FindObject(CObSeqDbID(CSampleDataID(sampleName)), nullptr);
        if (key == 0 || ArchiveSampledata(connection, archive, key) == FALSE)
            return FALSE;
    }
    const BYTE* data = archive.GetDataPtr();
    const std::string_view bytes(reinterpret_cast<const char*>(data), data != nullptr ? archive.GetDataSize() : 0);
    return storecore::SaveObjectFile(path, bytes, SampleObjectType, 0) != 0 ? TRUE : FALSE;
}

BOOL ImportSampleFromYxFile(DbConnection& connection, std::string& path, LONG projectKey)
{
    storecore::StickOnObjectFileExtension(path, SampleObjectType);
    CMemArchive archive(1);
    if (storecore::LoadObjectFile(path.c_str(), archive, SampleObjectType) == 0)
        return FALSE;
    try {
        LONG newKey = 0;
        return RestoreSampledata(connection, archive, newKey, projectKey);
    } catch (const platform::ArchiveException&) {
        return FALSE;
    }
}
