// The version check and the upgrade chain of a main database, and the default objects the chain
// asks for once it has run.
#include "dbase/schemalift/SchemaliftDb.h"

#include <iterator>

#include "dbase/rowbase/SqlExecution.h"
#include "dbase/schemalift/SchemaRights.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/ObHeader.h"
#include "inc/DefaultCalibrations.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/Format.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"

using schemalift::ReadSchemaVersion;

namespace {

// The update state the system manager keeps for every program of the suite.
constexpr LONG updateStateNeverSet = -1;
constexpr LONG updateStateChecked = 1;
constexpr LONG updateStateRunning = 0;
constexpr LONG updateStateEnded = 2;

constexpr std::int32_t analysisParametersType = 1002;
constexpr LONG defaultObjectFlags = 3;

void Tell(const std::string& text, UINT style = MB_OK | MB_ICONINFORMATION, const std::string& caption = {})
{
    platform::CurrentPrompter().MessageBox(text, caption, style);
}

std::string RightsMessage(SchemaRights rights, const char* databaseName)
{
    const char* why = "The kind of this database cannot be upgraded on this system.";
    if (rights == SchemaRights::FileNotWritable)
        why = "The database file and its folder must be writable.";
    else if (rights == SchemaRights::NotOwner)
        why = "The login must own the database or its schema.";
    return platform::Format("This login does not have full access to database '%s'.\n %s", databaseName, why);
}

} // namespace

// One entry of the chain: the step runs when the stored version is at most the threshold.
struct CSchemaliftDb::ChainEntry {
    enum class ResultTable { Never, Before, BeforeAtThreshold };

    std::int32_t threshold;
    std::int32_t version; // the version row its step writes
    bool (CSchemaliftDb::*step)(DbConnection&);
    // Whether UpdatePeakdeskResultTable runs first, in the same transaction: before the step, or
    // only when the stored version is exactly the threshold.
    ResultTable resultTable;
    bool CSchemaliftDb::*committed; // the flag set once the entry committed, or null
};

bool CSchemaliftDb::IsValidVAZDatabase(DbConnection* connection)
{
    if (connection == nullptr || !connection->IsOpen())
        return false;
    DbVersion version(*connection);
    return version.Exists() != 0;
}

bool CSchemaliftDb::CheckDatabaseVersion(DbConnection* connection, const char* databaseName)
{
    static const ChainEntry chain[] = {
        {17000, 18000, &CSchemaliftDb::UpdateFromVer17To18, ChainEntry::ResultTable::Never, &CSchemaliftDb::m_bUpdatedTo18},
        {18000, 19000, &CSchemaliftDb::UpdateFromVer18To19, ChainEntry::ResultTable::Never, &CSchemaliftDb::m_bUpdatedTo19},
        {19000, 20000, &CSchemaliftDb::UpdateFromVer19To20, ChainEntry::ResultTable::Never, nullptr},
        {20000, 21000, &CSchemaliftDb::UpdateFromVer20To21, ChainEntry::ResultTable::Never, nullptr},
        {21000, 22000, &CSchemaliftDb::UpdateFromVer21To22, ChainEntry::ResultTable::Never, nullptr},
        {22000, 23000, &CSchemaliftDb::UpdateFromVer22To23, ChainEntry::ResultTable::Never, &CSchemaliftDb::m_bUpdatedTo23},
        {23000, 24000, &CSchemaliftDb::UpdateFromVer23To24, ChainEntry::ResultTable::Never, &CSchemaliftDb::m_bUpdatedTo24},
        {24000, 25000, &CSchemaliftDb::UpdateFromVer24To25, ChainEntry::ResultTable::Never, &CSchemaliftDb::m_bUpdatedTo25},
        {25000, 26000, &CSchemaliftDb::UpdateFromVer25To26, ChainEntry::ResultTable::Before, nullptr},
        {26000, 31000, &CSchemaliftDb::UpdateFromVer26To31, ChainEntry::ResultTable::BeforeAtThreshold, nullptr},
        {31000, 32000, &CSchemaliftDb::UpdateFromVer31To32, ChainEntry::ResultTable::Never, nullptr},
        {32000, 33000, &CSchemaliftDb::UpdateFromVer32To33, ChainEntry::ResultTable::Never, nullptr},
        {33000, 34000, &CSchemaliftDb::UpdateFromVer33To34, ChainEntry::ResultTable::Never, nullptr},
    };

    if (connection == nullptr || !connection->IsOpen())
        return false;
    if (databaseName == nullptr)
        databaseName = "";
    m_bUpdatedTo18 = m_bUpdatedTo19 = m_bUpdatedTo23 = m_bUpdatedTo24 = m_bUpdatedTo25 = false;
    const std::int32_t stored = ReadSchemaVersion(*connection);
    CSystemManager systemManager;
    if (systemManager.GetDBUpdateState() == updateStateNeverSet)
        systemManager.SetDBUpdateState(updateStateChecked);
    if (stored <= OldestRefusedMainSchemaVersion) {
        Tell("Cannot update database from software version 1.1 or below.\n Please contact Qvs Representatives.");
        return false;
    }
    if (stored >= NewestMainSchemaVersion)
        return true;
    // Only a database that is about to change needs a login that may change it.
    if (const SchemaRights rights = CheckSchemaRights(*connection); rights != SchemaRights::MayChange) {
        Tell(RightsMessage(rights, databaseName));
        return false;
    }

    // Sixteen units at once, then one before each entry of the chain.
    constexpr int leadingUnits = 16;
    auto progress = OpenUpgradeProgress(schemalift::ProgressTitle, leadingUnits + int(std::size(chain)), false);
    const std::string converting = platform::Format("Converting %s", databaseName);
    systemManager.SetDBUpdateState(updateStateRunning);
    for (int step = 0; step < leadingUnits; ++step)
        progress->Step(converting);
    bool upgraded = true;
    for (const ChainEntry& entry : chain) {
        progress->Step(converting);
        progress->Continue();
        if (stored > entry.threshold)
            continue;
        if (!RunChainEntry(*connection, entry, stored)) {
            // Later steps build on this one: the database stays at the version before it.
            Tell("Warning. The database was not converted.", MB_OK);
            upgraded = false;
            break;
        }
        if (entry.committed != nullptr)
            this->*entry.committed = true;
    }
    CreateDefaultObjects(*connection);
    systemManager.SetDBUpdateState(updateStateEnded);
    return upgraded;
}

bool CSchemaliftDb::RunChainEntry(DbConnection& connection, const ChainEntry& entry, std::int32_t storedVersion)
{
    SaveTransaction transaction(connection.ConnectionHandle());
    const bool resultTableFirst =
        entry.resultTable == ChainEntry::ResultTable::Before ||
        (entry.resultTable == ChainEntry::ResultTable::BeforeAtThreshold && storedVersion == entry.threshold);
    if (resultTableFirst && !UpdatePeakdeskResultTable(connection))
        return false;
    if (!(this->*entry.step)(connection) || !transaction.Commit())
        return false;
    // An engine may end a transaction that went wrong without saying so at the commit.
    return ReadSchemaVersion(connection) == entry.version;
}

bool CSchemaliftDb::CheckDatabaseVersion(DbConnection* connection, std::string /*dataSourceName*/)
{
    if (connection == nullptr || !connection->IsOpen())
        return false;
    CSystemManager systemManager;
    if (systemManager.GetDBUpdateState() == updateStateNeverSet)
        systemManager.SetDBUpdateState(updateStateChecked);
    return ReadSchemaVersion(*connection) >= NewestMainSchemaVersion;
}

void CSchemaliftDb::CreateDefaultObjects(DbConnection& connection)
{
    const bool calibrations = m_bUpdatedTo18 || m_bUpdatedTo23;
    if (!calibrations && !m_bUpdatedTo24 && !m_bUpdatedTo25)
        return;
    platform::ComPtr<IDefaultCalibrations> objects;
    if (calibrations || m_bUpdatedTo25)
        platform::ComponentRegistry::Global().CreateInstance(DefaultCalibrationsProgId, objects);
    const LONG databaseId = connection.DatabaseId();
    constexpr UINT warning = MB_OK | MB_ICONEXCLAMATION;
    if (calibrations) {
        if (!objects || FAILED(objects->SaveMobilityCalibration(databaseId, "DefaultDyeMobilityCalibration",
                                                                defaultObjectFlags, FALSE)))
            Tell("Could not create FragMobilityCalib", warning);
        if (!objects ||
            FAILED(objects->SaveSizeCalibration(databaseId, "DefaultStandardMobilityReference", defaultObjectFlags)))
            Tell("Could not create FragSizeCalib", warning);
    }
    if (m_bUpdatedTo24 && !CopyDefaultSequenceAnalysisParameters(connection))
        Tell("Could not create DefaultSequenceAnalysisParameters", warning);
    if (m_bUpdatedTo25 &&
        (!objects || FAILED(objects->SaveMobilityCalibration(databaseId, "NoCorrection", defaultObjectFlags, TRUE))))
        Tell("Could not create DyeMobilityCalib", warning);
    if (objects)
        objects->FreeDatabasePointer();
}

bool CSchemaliftDb::CopyDefaultSequenceAnalysisParameters(DbConnection& connection)
{
    auto findParameters = [&connection](ObHeader& header, const char* name) {
        header.ClearFilter();
        header.SetstrObName(name);
        header.SetnIdfCOM_Type(analysisParametersType);
        if (header.GetSubsetRows() != DBERR_SUCCESS)
            return false;
        header.EndFetch();
        return true;
    };
    ObHeader existing(connection);
    if (findParameters(existing, "DefaultSequenceAnalysisParameters"))
        return true;
    ObHeader source(connection);
    if (!findParameters(source, "DefaultAnalysisParameters"))
        return true;

    SaveTransaction transaction(connection.ConnectionHandle());
    ObHeader copy(connection);
    copy.ClearRow();
    const std::int32_t id = copy.NcAutonumbernIdObHeader();
    if (id == 0)
        return false;
    copy.DuplicateRowData(source);
    copy.SetPrimaryKey(id);
    copy.SetstrObName("DefaultSequenceAnalysisParameters");
    if (copy.UpdateRow() != DBERR_SUCCESS)
        return false;
    DbAnalysisParameters parameters(connection);
    if (parameters.GetRow(source.GetnIdObHeader()) == DBERR_SUCCESS) {
        DbAnalysisParameters target(connection);
        const bool exists = target.GetRow(id) == DBERR_SUCCESS;
        target.DuplicateRowData(parameters);
        target.SetPrimaryKey(id);
        if ((exists ? target.UpdateRow() : target.AddNewRow()) != DBERR_SUCCESS)
            return false;
    }
    return transaction.Commit();
}
