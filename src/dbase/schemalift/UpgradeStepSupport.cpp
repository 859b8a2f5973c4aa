#include "dbase/schemalift/UpgradeStepSupport.h"

#include "dbase/tablestore/DbVersion.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/Format.h"

namespace schemalift {

std::int32_t ReadSchemaVersion(DbConnection& connection)
{
    DbVersion version(connection);
    version.Exclude(DBVERSION_strNote);
    version.OrderBy(DBVERSION_nVersion); // the class orders descending
    if (version.GetSubsetRows() != DBERR_SUCCESS)
        return 0;
    const std::int32_t newest = version.GetnVersion();
    version.EndFetch();
    return newest;
}

bool AppendVersionRow(DbConnection& connection, std::int32_t version)
{
    const MainSchemaVersionRow* row = FindMainSchemaVersionRow(version);
    if (row == nullptr)
        return false;
    DbVersion table(connection);
    return InsertMainSchemaVersionRow(table, *row) == DBERR_SUCCESS;
}

std::string UpgradingText(std::int32_t version)
{
    return platform::Format("Upgrading To Version %.1f   Do not interfere until complete.", version / 10000.0);
}

bool RecreateTable(BaseTable& table)
{
    if (table.Exists() && table.DropTable() != DBERR_SUCCESS)
        return false;
    return table.CreateTable(0, 0) == DBERR_SUCCESS;
}

} // namespace schemalift
