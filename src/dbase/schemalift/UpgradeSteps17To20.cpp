// The first three steps of the chain: 17To18 makes the fragment-analysis and list tables and
// fills the fixed reference rows, 18To19 makes the fragment-result tables anew and writes the
// default run methods and sample property sets, 19To20 moves raw traces of fragment results from
// tblOgramData into the electropherogram table.
#include "dbase/schemalift/SchemaliftDb.h"

#include <vector>

#include "dbase/schemalift/CatalogueQueries.h"
#include "dbase/schemalift/UpgradeDefaults.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "dbase/tablestore/AlleleList.h"
#include "dbase/tablestore/AlleleListPopulationNames.h"
#include "dbase/tablestore/AlleleListPopulations.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/DbInstruments.h"
#include "dbase/tablestore/DbLocusTag.h"
#include "dbase/tablestore/DbPeakdeskElectropherogram.h"
#include "dbase/tablestore/DyeSpectraCalib.h"
#include "dbase/tablestore/FloatValueList.h"
#include "dbase/tablestore/FragAnalysisMethod.h"
#include "dbase/tablestore/FragAnalysisParam.h"
#include "dbase/tablestore/FragMobilityCalib.h"
#include "dbase/tablestore/FragSizeCalib.h"
#include "dbase/tablestore/FragSizeStandard.h"
#include "dbase/tablestore/FragmentAnalysisResult.h"
#include "dbase/tablestore/FragmentPeak.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/ObjTable.h"
#include "dbase/tablestore/ObjectLock.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/Users.h"
#include "dbase/tablestore/ValueList.h"

using namespace schemalift;

namespace {

constexpr std::int32_t fragmentResultType = 10008;
constexpr std::int32_t sequenceResultType = 10002;

// Makes each table anew, one progress step after each.
bool RecreateTables(std::initializer_list<BaseTable*> tables, UpgradeProgressWindow& progress, const std::string& text)
{
    for (BaseTable* table : tables) {
        if (!RecreateTable(*table))
            return false;
        progress.Step(text);
        progress.Continue();
    }
    return true;
}

// Drops a table that is named without the "tbl" of the suite's tables, when it exists.
bool DropIfExists(BaseTable& table, const char* name)
{
    table.SetTableName(name);
    return !table.Exists() || table.DropTable() == DBERR_SUCCESS;
}

// The raw trace of each electropherogram row whose tblOgramData row exists moves into the row.
bool MoveRawTraces(DbConnection& connection)
{
    std::optional<TableColumns> traceColumns = TableColumns::Read(connection, "tblOgramData");
    if (!traceColumns)
        return false;
    DbPeakdeskElectropherogram rows(connection);
    DbPeakdeskElectropherogram writer(connection);
    OgramData traces(connection);
    ExcludeAbsentColumns<OGRAMDATACOLUMN>(traces, *traceColumns);
    bool moved = true;
    const bool walked = ForEachRow(rows, rows.GetAllRows(0), [&] {
        const std::int32_t id = rows.GetnIdfObHeader();
        if (traces.GetRow(id) != DBERR_SUCCESS)
            return true;
        std::vector<unsigned char> raw(static_cast<std::size_t>(traces.GetblobRawDataLength()));
        if (!raw.empty() && traces.GetblobRawData(raw.data()) != DBERR_SUCCESS)
            return moved = false;
        writer.DuplicateRowData(rows);
        writer.SetblobRawData(raw.data(), static_cast<std::int32_t>(raw.size()));
        writer.SetnChannel(traces.GetnChannel());
        writer.SetnTotalDataPoints(traces.GetnTotalDataPoints());
        // Whole seconds, cut toward zero.
        writer.SetnRunStartTime(static_cast<std::int32_t>(traces.GetRunStartTime()));
        writer.SetnRunStopTime(static_cast<std::int32_t>(traces.GetRunStopTime()));
        OgramData gone(connection);
        gone.SetPrimaryKey(id);
        return moved = writer.UpdateRow() == DBERR_SUCCESS && gone.DeleteRow() == DBERR_SUCCESS;
    });
    return walked && moved;
}

struct NamedHeader {
    std::int32_t id;
    std::string name;
};

// The raw data and data sets of a fragment result that was kept as a sequence result of the same
// name move to the fragment result, and the sequence result's header goes.
bool RehomeFragmentTraces(DbConnection& connection)
{
    std::vector<NamedHeader> fragmentResults;
    ObHeader headers(connection);
    headers.ClearFilter();
    headers.SetnIdfCOM_Type(fragmentResultType);
    if (!ForEachRow(headers, headers.GetSubsetRows(), [&] {
            fragmentResults.push_back({headers.GetnIdObHeader(), headers.GetstrObName()});
            return true;
        }))
        return false;
    for (const NamedHeader& fragment : fragmentResults) {
        ObHeader sequence(connection);
        sequence.ClearFilter();
        sequence.SetstrObName(fragment.name.c_str());
        sequence.SetnIdfCOM_Type(sequenceResultType);
        if (sequence.GetSubsetRows() != DBERR_SUCCESS)
            continue;
        const std::int32_t sequenceId = sequence.GetnIdObHeader();
        sequence.EndFetch();

        OgramData traceOwner(connection), traceFilter(connection);
        traceOwner.ClearFilter();
        traceOwner.SetnIdfObHeader(fragment.id);
        traceFilter.ClearFilter();
        traceFilter.SetnIdfObHeader(sequenceId);
        DataSetDef setOwner(connection), setFilter(connection);
        setOwner.ClearFilter();
        setOwner.SetnIdfObHeader(fragment.id);
        setFilter.ClearFilter();
        setFilter.SetnIdfObHeader(sequenceId);
        ObHeader gone(connection);
        gone.SetPrimaryKey(sequenceId);
        if (traceOwner.UpdateSubsetRows(traceFilter) != DBERR_SUCCESS ||
            setOwner.UpdateSubsetRows(setFilter) != DBERR_SUCCESS || gone.DeleteRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

} // namespace

bool CSchemaliftDb::UpdateFromVer17To18(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 18000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    AlleleList alleleList(connection);
    AlleleListPopulationNames populationNames(connection);
    AlleleListPopulations populations(connection);
    DyeSpectraCalib dyeSpectra(connection);
    FloatValueList floatValues(connection);
    FragAnalysisMethod analysisMethod(connection);
    FragAnalysisParam analysisParameters(connection);
    FragMobilityCalib mobilityCalibration(connection);
    FragSizeCalib sizeCalibration(connection);
    FragSizeStandard sizeStandard(connection);
    FragmentPeak peaks(connection);
    DbLocusTag locusTags(connection);
    ObjTable objects(connection);
    Users users(connection);
    ValueList values(connection);
    if (!RecreateTables({&alleleList, &populationNames, &populations, &dyeSpectra, &floatValues, &analysisMethod,
                         &analysisParameters, &mobilityCalibration, &sizeCalibration, &sizeStandard, &peaks,
                         &locusTags, &objects, &users, &values},
                        *progress, UpgradingText(18000)))
        return false;
    DbInstruments instruments(connection);
    ObjectLock locks(connection);
    return DropIfExists(instruments, "Instruments") && DropIfExists(locks, "ObjectLock") &&
           WritePopulationNames(connection) && ReloadObjectTypes(connection);
}

bool CSchemaliftDb::UpdateFromVer18To19(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 19000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    FragmentAnalysisResult results(connection);
    FragmentPeak peaks(connection);
    DbPeakdeskElectropherogram electropherograms(connection);
    return RecreateTables({&results, &peaks, &electropherograms}, *progress, UpgradingText(19000)) &&
           WriteDefaultMethods(connection) && AddDefaultSamplePropertySets(connection);
}

bool CSchemaliftDb::UpdateFromVer19To20(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 20000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    // Tables that 18To19 made in this run are new and hold no old data.
    if (m_bUpdatedTo19)
        return true;
    struct Column {
        const char* name;
        DBDATATYPE type;
    };
    constexpr Column added[] = {{"blobRawData", DBTYPE_BLOB},
                                {"nChannel", DBTYPE_LONG},
                                {"nRunStartTime", DBTYPE_LONG},
                                {"nRunStopTime", DBTYPE_LONG},
                                {"nTotalDataPoints", DBTYPE_LONG}};
    DbPeakdeskElectropherogram electropherograms(connection);
    for (const Column& column : added) {
        if (AddColumnUnlessPresent(connection, electropherograms, column.name, column.type, 50) != DBERR_SUCCESS)
            return false;
        progress->Step(UpgradingText(20000));
    }
    return MoveRawTraces(connection) && RehomeFragmentTraces(connection);
}
