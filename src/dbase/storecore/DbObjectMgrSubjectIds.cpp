// Subject ids for the sample data of databases written before object headers had them: from
// the sample property "Individual ID", or from the sample data's name. The headers are changed
// through the stored procedure cpxSetSubjectIDBySampleID and the workstation's study tables are
// then given their subject id column (cpxAddSubjectIDColumnToStudies).
#include "dbase/storecore/DbObjectMgr.h"

#include <cstdint>
#include <vector>

#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/SqlLiterals.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/SampleSubjectId.h"
#include "dbase/storecore/StoredProcedure.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/SampleData.h"
#include "inc/ApplicationProfile.h"
#include "inc/ErrorReport.h"
#include "platform/base/Format.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/tools/Dictionary.h"

namespace {

// The program profile switch that adds the sample-name conversion to ConvertIIDtoSID.
constexpr const char* DataManagerSection = "DataManager";
constexpr const char* TransferSampleNameKey = "TransferSampleNameToSubjectID";

// The sample data headers with their names, in the order the database keeps them; hidden
// objects count too. Read before anything is changed, since the conversion writes headers.
struct SampleDataHeader {
    std::int32_t key;
    std::string name;
};

std::vector<SampleDataHeader> SampleDataHeaders(DbConnection& connection, bool withNames)
{
    std::vector<SampleDataHeader> headers;
    ObHeader header(connection);
    header.ClearFilter();
    header.SetnIdfCOM_Type(OBTYPE_SAMPLE_DATA);
    header.ExcludeAll();
    header.Include(OBHEADER_nIdObHeader);
    if (withNames)
        header.Include(OBHEADER_strObName);
    for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
        headers.push_back({header.GetnIdObHeader(), withNames ? std::string(header.GetstrObName()) : std::string()});
    return headers;
}

bool SetSubjectId(DbConnection& connection, std::int32_t sampleData, const std::string& subjectId)
{
    return storecore::RunProcedure(connection,
                        platform::Format("cpxSetSubjectIDBySampleID '%s', %ld", DoubleQuote(subjectId).c_str(), sampleData));
}

bool AddSubjectIdColumnToStudies(DbConnection& connection)
{
    if (storecore::RunProcedure(connection, "cpxAddSubjectIDColumnToStudies"))
        return true;
    YxErr << "The subject id column could not be added to the studies.\n" << YxeReport;
    return false;
}

// The sample's property dictionary as the row stores it; an empty blob is an empty dictionary.
// False when the stored bytes are no dictionary; the cause is then in the error stream.
bool ReadProperties(SampleData& row, YxDictionary& properties)
{
    const std::int32_t length = row.GetblobUserPropertiesLength();
    if (length <= 0)
        return true;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    if (row.GetblobUserProperties(bytes.data()) != DBERR_SUCCESS)
        return false;
    try {
        CMemArchive archive(1);
        archive.SetData(bytes.data(), static_cast<UINT>(bytes.size()));
        properties.Serialize(archive);
        return true;
    } catch (const YxeException&) {
        return false; // its message waits in the stream for the caller's report
    } catch (const std::exception& error) {
        YxErr << error << "\n";
        return false;
    }
}

bool WriteProperties(SampleData& row, YxDictionary& properties)
{
    CMemArchive archive(0);
    properties.Serialize(archive);
    const DWORD size = archive.GetDataSize();
    return row.SetblobUserProperties(archive.GetDataPtr(), static_cast<std::int32_t>(size)) == DBERR_SUCCESS;
}

// The dictionary without the entry at `removed`, the others in their order.
YxDictionary Without(const YxDictionary& properties, UINT removed)
{
    YxDictionary rest;
    std::string value;
    for (UINT index = 0; index < properties.GetCount(); ++index)
        if (const char* key = properties.GetAt(index, value); key != nullptr && index != removed)
            rest.SetEntry(key, value.c_str());
    return rest;
}

enum class Converted { Done, Stop };

// One sample: its "Individual ID" becomes the header's subject id and leaves the properties.
// The header and the sample data row change together or not at all.
Converted ConvertIndividualId(DbConnection& connection, std::int32_t key)
{
    SampleData row(connection);
    if (row.GetRow(key) != DBERR_SUCCESS) {
        YxErr << YxePrintf("ConvertIIDtoSID: the sample data of object %ld is missing.\n", key) << YxeReport;
        return Converted::Stop;
    }
    YxDictionary properties;
    if (!ReadProperties(row, properties)) {
        YxErr << YxePrintf("ConvertIIDtoSID: the sample properties of object %ld cannot be read.\n", key) << YxeReport;
        return Converted::Stop;
    }
    UINT index = 0;
    std::string individualId;
    if (properties.Lookup(storecore::IndividualIdProperty, index) == nullptr ||
        properties.GetAt(index, individualId) == nullptr || individualId.empty())
        return Converted::Done;
    SaveTransaction transaction(static_cast<SQLHDBC>(connection.ConnectionHandle()));
    YxDictionary rest = Without(properties, index);
    if (SetSubjectId(connection, key, individualId) && WriteProperties(row, rest) &&
        row.UpdateRow() == DBERR_SUCCESS && transaction.Commit())
        return Converted::Done;
    YxErr << YxePrintf("ConvertIIDtoSID: the subject id of object %ld could not be stored.\n", key) << YxeReport;
    return Converted::Stop;
}

} // namespace

namespace storecore {

std::string SubjectIdFromSampleName(std::string_view name)
{
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos)
        return {};
    // Where each character before the underscore starts.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < underscore; ++at)
        if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    if (starts.size() <= 3)
        return {};
    return std::string(name.substr(0, starts[starts.size() - 4]));
}

} // namespace storecore

int CDbObjectMgr::ConvertIIDtoSID()
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    for (const SampleDataHeader& header : SampleDataHeaders(*connection, false))
        if (ConvertIndividualId(*connection, header.key) == Converted::Stop)
            return 0;
    const bool studiesReady = AddSubjectIdColumnToStudies(*connection);
    const UINT transferNames =
        platform::ProfileFile(ApplicationProfile::Path()).ReadInt(DataManagerSection, TransferSampleNameKey, 0);
    if (transferNames == 0)
        return studiesReady ? 1 : 0;
    const int namesTransferred = TransferSampleNameToSubjectID();
    return studiesReady && namesTransferred != 0 ? 1 : 0;
}

int CDbObjectMgr::TransferSampleNameToSubjectID()
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    for (const SampleDataHeader& header : SampleDataHeaders(*connection, true)) {
        SampleData row(*connection);
        row.ClearFilter();
        row.SetnIdfObHeader(header.key);
        row.ExcludeAll();
        row.Include(SAMPLEDATA_nIdfObHeader);
        if (row.GetSubsetRows() != DBERR_SUCCESS) {
            YxErr << YxePrintf("TransferSampleNameToSubjectID: the sample data of '%s' is missing.\n",
                               header.name.c_str())
                  << YxeReport;
            return 0;
        }
        row.EndFetch();
        if (!SetSubjectId(*connection, header.key, storecore::SubjectIdFromSampleName(header.name))) {
            YxErr << YxePrintf("TransferSampleNameToSubjectID: the subject id of '%s' could not be set.\n",
                               header.name.c_str())
                  << YxeReport;
            return 0;
        }
    }
    return AddSubjectIdColumnToStudies(*connection) ? 1 : 0;
}
