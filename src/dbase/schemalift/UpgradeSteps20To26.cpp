// Steps 20 to 26 of the chain: new columns on fragment peaks and results, the second key column
// of size calibrations, new object types and new names for two default calibrations, and the copy,
// offered to the user, of locus and allele names from the locus tags into the stored peaks.
#include "dbase/schemalift/SchemaliftDb.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dbase/schemalift/CatalogueQueries.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "dbase/tablestore/AlleleList.h"
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/DbLocusTag.h"
#include "dbase/tablestore/FragAnalysisMethod.h"
#include "dbase/tablestore/FragSizeCalib.h"
#include "dbase/tablestore/FragmentAnalysisResult.h"
#include "dbase/tablestore/FragmentPeak.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

using namespace schemalift;

namespace {

constexpr int characterWidth = 50; // the width argument of every addition that is no text column

struct ObjectType {
    std::int32_t id;
    std::int32_t schemaVersion;
    const char* name;
};

constexpr ObjectType calibrationTypes[] = {
    {11006, 2, "OBJTYPE_STD_MOBILITY_REF_CALIB"},
    {11005, 2, "OBJTYPE_EXT_SIZE_CALIB"},
    {11007, 2, "OBJTYPE_INT_SIZE_CALIB"},
};

struct Rename {
    const char* from;
    const char* to;
    bool defaultFlags; // the object also becomes a default system object with a reserved name
};

constexpr Rename calibrationRenames[] = {
    {"DefaultPeakdeskMobilityCalibration", "DefaultDyeMobilityCalibration", true},
    {"DefaultReferenceMobilityCalibration", "DefaultStandardMobilityReference", false},
};

bool AddMissingObjectTypes(DbConnection& connection)
{
    COM_type types(connection);
    for (const ObjectType& type : calibrationTypes) {
        if (types.GetRow(type.id) == DBERR_SUCCESS)
            continue;
        types.ClearRow();
        types.SetPrimaryKey(type.id);
        types.SetdSchemaVersion(type.schemaVersion);
        types.SetstrCommonName(type.name);
        if (types.AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

// Renames the first object found under the old name, of whatever type.
bool RenameObject(DbConnection& connection, const Rename& rename)
{
    ObHeader lookup(connection);
    lookup.ClearFilter();
    lookup.SetstrObName(rename.from);
    if (lookup.GetSubsetRows() != DBERR_SUCCESS)
        return true;
    const std::int32_t id = lookup.GetnIdObHeader();
    lookup.EndFetch();
    ObHeader values(connection), where(connection);
    values.ClearFilter();
    values.SetstrObName(rename.to);
    if (rename.defaultFlags)
        values.SetObAttrFlags(3);
    where.ClearFilter();
    where.SetnIdObHeader(id);
    return values.UpdateSubsetRows(where) == DBERR_SUCCESS;
}

// Moves the rows of tblFragSizeCalib through "temp" into a table of the newest layout, where
// they get the second key column nOrder with 0.
bool RebuildSizeCalibrations(DbConnection& connection, UpgradeProgressWindow& progress, const std::string& text)
{
    std::optional<TableColumns> columns = TableColumns::Read(connection, "tblFragSizeCalib");
    if (!columns)
        return false;
    FragSizeCalib old(connection);
    ExcludeAbsentColumns<FRAGSIZECALIBCOLUMN>(old, *columns);
    old.Exclude(FRAGSIZECALIB_nOrder);
    if (old.RenameTable("temp") != DBERR_SUCCESS)
        return false;
    progress.Step(text);
    FragSizeCalib current(connection);
    if (current.CreateTable(0, 0) != DBERR_SUCCESS)
        return false;
    progress.Step(text);
    bool copied = true;
    if (!ForEachRow(old, old.GetAllRows(0), [&] {
            progress.Step(text);
            current.DuplicateRowData(old);
            current.SetnOrder(0);
            return copied = current.AddNewRow() == DBERR_SUCCESS;
        }) ||
        !copied)
        return false;
    return old.DropTable() == DBERR_SUCCESS;
}

struct LocusTagRow {
    std::int32_t id;
    std::string locus;
};

struct AlleleRow {
    std::int32_t locusTag;
    std::int32_t rowNumber;
    std::string id;
    std::string repeats;
};

struct PeakRow {
    std::int32_t order;
    std::int32_t locusTag;
    std::int32_t alleleIndex;
};

bool ReadLocusTags(DbConnection& connection, std::vector<LocusTagRow>& tags)
{
    DbLocusTag table(connection);
    table.ExcludeAll();
    table.Include(DBLOCUSTAG_nIdfObHeader);
    table.Include(DBLOCUSTAG_szLocus);
    return ForEachRow(table, table.GetAllRows(0), [&] {
        tags.push_back({table.GetnIdfObHeader(), table.GetszLocus()});
        return true;
    });
}

bool ReadAlleles(DbConnection& connection, std::vector<AlleleRow>& alleles)
{
    AlleleList table(connection);
    table.ExcludeAll();
    table.Include(ALLELELIST_nIdfObHeader);
    table.Include(ALLELELIST_nRowNumber);
    table.Include(ALLELELIST_szID);
    table.Include(ALLELELIST_szNumberOfRepeats);
    return ForEachRow(table, table.GetAllRows(0), [&] {
        alleles.push_back({table.GetnIdfObHeader(), table.GetnRowNumber(), table.GetszID(), table.GetszNumberOfRepeats()});
        return true;
    });
}

bool ReadResultIds(DbConnection& connection, std::vector<std::int32_t>& ids, UpgradeProgressWindow* progress)
{
    FragmentAnalysisResult results(connection);
    results.ExcludeAll();
    results.Include(FRAGMENTANALYSISRESULT_nIdfObHeader);
    return ForEachRow(results, results.GetAllRows(0), [&] {
        ids.push_back(results.GetnIdfObHeader());
        if (progress != nullptr) {
            progress->Step(UpgradingText(26000));
            progress->Continue(); // counting cannot be cancelled
        }
        return true;
    });
}

// Gives the peaks of one result the locus of their tag and the names of their allele.
bool CopyLocusNames(DbConnection& connection, std::int32_t result, const std::vector<LocusTagRow>& tags,
                    const std::vector<AlleleRow>& alleles)
{
    std::vector<PeakRow> peaks;
    FragmentPeak reader(connection);
    reader.ExcludeAll();
    reader.Include(FRAGMENTPEAK_nOrder);
    reader.Include(FRAGMENTPEAK_nIdfLocusTag);
    reader.Include(FRAGMENTPEAK_nAlleleListIndex);
    reader.ClearFilter();
    reader.SetnIdfFragmentResult(result);
    if (!ForEachRow(reader, reader.GetSubsetRows(), [&] {
            peaks.push_back({reader.GetnOrder(), reader.GetnIdfLocusTag(), reader.GetnAlleleListIndex()});
            return true;
        }))
        return false;
    for (const PeakRow& peak : peaks) {
        auto tag = std::find_if(tags.begin(), tags.end(), [&](const LocusTagRow& row) { return row.id == peak.locusTag; });
        if (tag == tags.end())
            continue;
        FragmentPeak values(connection), where(connection);
        values.ClearFilter();
        values.SetszLocus(tag->locus.c_str());
        auto allele = std::find_if(alleles.begin(), alleles.end(), [&](const AlleleRow& row) {
            return row.locusTag == peak.locusTag && row.rowNumber == peak.alleleIndex;
        });
        if (allele != alleles.end()) {
            values.SetszGenocall(allele->id.c_str());
            values.SetszNumberOfRepeats(allele->repeats.c_str());
        }
        where.ClearFilter();
        where.SetnIdfFragmentResult(result);
        where.SetnOrder(peak.order);
        if (values.UpdateSubsetRows(where) != DBERR_SUCCESS)
            return false;
    }
    return true;
}

} // namespace

bool CSchemaliftDb::UpdateFromVer20To21(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 21000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    // A fragment-result table made by 18To19 in this run has these columns already.
    if (m_bUpdatedTo19)
        return true;
    FragmentPeak peaks(connection);
    FragmentAnalysisResult results(connection);
    const std::string text = UpgradingText(21000);
    for (auto [table, column] : {std::pair<BaseTable*, const char*>{&peaks, "fEstFragmentSize"},
                                 {&results, "fDataRate"},
                                 {&results, "fCVCorrection"}}) {
        if (AddColumnUnlessPresent(connection, *table, column, DBTYPE_FLOAT, characterWidth) != DBERR_SUCCESS)
            return false;
        progress->Step(text);
    }
    return true;
}

bool CSchemaliftDb::UpdateFromVer21To22(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 22000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    const std::string text = UpgradingText(22000);
    if (!RebuildSizeCalibrations(connection, *progress, text))
        return false;
    if (!m_bUpdatedTo19) {
        FragmentAnalysisResult results(connection);
        if (AddColumnUnlessPresent(connection, results, "blobLogFile", DBTYPE_BLOB, characterWidth) != DBERR_SUCCESS)
            return false;
        progress->Step(text);
    }
    if (!m_bUpdatedTo18) {
        FragAnalysisMethod methods(connection);
        if (AddColumnUnlessPresent(connection, methods, "bEstimateSizeFragments", DBTYPE_SHORT, characterWidth) !=
            DBERR_SUCCESS)
            return false;
        progress->Step(text);
    }
    return true;
}

bool CSchemaliftDb::UpdateFromVer22To23(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 23000) || !AddMissingObjectTypes(connection))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    for (const Rename& rename : calibrationRenames) {
        if (!RenameObject(connection, rename))
            return false;
        progress->Step(UpgradingText(23000));
    }
    return true;
}

// The objects these two versions stand for are made after the chain (CreateDefaultObjects).
bool CSchemaliftDb::UpdateFromVer23To24(DbConnection& connection)
{
    return AppendVersionRow(connection, 24000);
}

bool CSchemaliftDb::UpdateFromVer24To25(DbConnection& connection)
{
    return AppendVersionRow(connection, 25000);
}

bool CSchemaliftDb::UpdateFromVer25To26(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 26000))
        return false;
    if (!m_bUpdatedTo18) {
        FragmentPeak peaks(connection);
        for (auto [column, width] : {std::pair<const char*, int>{"szLocus", 128}, {"szGenocall", 8},
                                     {"szNumberOfRepeats", 8}}) {
            if (AddColumnUnlessPresent(connection, peaks, column, DBTYPE_TEXT, width) != DBERR_SUCCESS)
                return false;
        }
    }
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, true);
    progress->Step(ProgressTitle);
    progress->Continue();
    std::vector<std::int32_t> results;
    if (!ReadResultIds(connection, results, progress.get()))
        return false;
    if (results.empty())
        return true;
    const std::string question = platform::Format(
        "There are %d Fragment Results in this database.\nIt can take up to 1-2 seconds per result to copy locustag\n"
        "data.  If you elect not to copy the data, then you\ncannot view the locustag data that produced these\n"
        "results but there are no other ill effects.\nDo you wish to copy locustag data?",
        static_cast<int>(results.size()));
    if (platform::CurrentPrompter().MessageBox(question, "Update Database", MB_YESNO) != IDYES)
        return true;
    std::vector<LocusTagRow> tags;
    std::vector<AlleleRow> alleles;
    if (!ReadLocusTags(connection, tags) || !ReadAlleles(connection, alleles))
        return false;
    int number = 0;
    for (std::int32_t result : results) {
        progress->Step(platform::Format("Processing Fragment Result %d", ++number));
        // A cancelled copy keeps the names of the results done so far.
        if (!progress->Continue())
            break;
        if (!CopyLocusNames(connection, result, tags, alleles))
            return false;
    }
    return true;
}
