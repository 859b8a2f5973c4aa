// The step to 34000: the indexes of the main database's lookups (by name, bar code, type,
// project, relationship target, and the rows of an object where the key does not lead with it),
// which databases made before the table classes declared them lack. A database whose tables have
// some of them keeps those.
#include "dbase/schemalift/SchemaliftDb.h"

#include "dbase/rowbase/SchemaTables.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "dbase/schemalift/UpgradeStepSupport.h"

using namespace schemalift;

bool CSchemaliftDb::UpdateFromVer33To34(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 34000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    const std::string text = UpgradingText(34000);
    progress->Step(text);
    progress->Continue();
    if (CreateSchemaIndexes(connection, "tablestore") != DBERR_SUCCESS)
        return false;
    progress->Step(text);
    return true;
}
