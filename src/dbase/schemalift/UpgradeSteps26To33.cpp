// The last steps of the chain and the version-33 column additions: apart from the collection
// date of stored sample data they only add columns, so that the fragment-analysis tables,
// tblSampleData and tblAlleleList reach the layout the table classes read and write.
#include "dbase/schemalift/SchemaliftDb.h"

#include <span>
#include <vector>

#include "dbase/rowbase/Odbc.h"

#include "dbase/schemalift/CatalogueQueries.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "dbase/tablestore/AlleleList.h"
#include "dbase/tablestore/FragAnalysisParam.h"
#include "dbase/tablestore/FragSizeCalib.h"
#include "dbase/tablestore/FragSizeStandard.h"
#include "dbase/tablestore/FragmentAnalysisResult.h"
#include "dbase/tablestore/FragmentPeak.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/SampleData.h"

using namespace schemalift;

namespace {

constexpr int width = 50; // only a text column uses it
constexpr std::int32_t sampleDataType = 10001;

struct Column {
    const char* name;
    DBDATATYPE type;
};

constexpr Column sizeCalibrationColumns[] = {
    {"fCalibrationRangeMax", DBTYPE_FLOAT}, {"fCalibrationRangeMin", DBTYPE_FLOAT},
    {"fCurveStdDeviation", DBTYPE_FLOAT},   {"fCorrelationCoefficient", DBTYPE_FLOAT},
    {"nVKeyDye0", DBTYPE_LONG},             {"nVKeyDye1", DBTYPE_LONG},
    {"nVKeyDye2", DBTYPE_LONG},             {"nVKeyDye3", DBTYPE_LONG},
};

constexpr Column resultColumnsV33[] = {
    {"nVersion", DBTYPE_LONG},
    {"fAvgCurrent", DBTYPE_FLOAT},
    {"fRelAvgCurrentSlope", DBTYPE_FLOAT},
    {"fRelStdDevCurrent", DBTYPE_FLOAT},
    {"nAnalysisStatus", DBTYPE_LONG},
    {"nFragmentsNotSized", DBTYPE_SHORT},
    {"nFragmentsOutsideCalibRangeGT5", DBTYPE_SHORT},
    {"nFragmentsOutsideCalibRangeLE5", DBTYPE_SHORT},
    {"nOverrangeSignal", DBTYPE_SHORT},
    {"nSpikyPeaks", DBTYPE_SHORT},
    {"nBroadPeaks", DBTYPE_SHORT},
    {"fRawDataRMSNoiseChan0", DBTYPE_FLOAT},
    {"fRawDataRMSNoiseChan1", DBTYPE_FLOAT},
    {"fRawDataRMSNoiseChan2", DBTYPE_FLOAT},
    {"fRawDataRMSNoiseChan3", DBTYPE_FLOAT},
    {"fAvgBaselineLevelChan0", DBTYPE_FLOAT},
    {"fAvgBaselineLevelChan1", DBTYPE_FLOAT},
    {"fAvgBaselineLevelChan2", DBTYPE_FLOAT},
    {"fAvgBaselineLevelChan3", DBTYPE_FLOAT},
    {"nExpectedQuantStdNotFound", DBTYPE_SHORT},
    {"nMostPeaksInNoise", DBTYPE_SHORT},
    {"nNumberOfPeaksDye0", DBTYPE_SHORT},
    {"nNumberOfPeaksDye1", DBTYPE_SHORT},
    {"nNumberOfPeaksDye2", DBTYPE_SHORT},
    {"nNumberOfPeaksDye3", DBTYPE_SHORT},
    {"nNumExpectSizeStdPeaksNotFound", DBTYPE_SHORT},
    {"nNumSpecifSizeCalibPeaksNotFound", DBTYPE_SHORT},
    {"fPctCalibPeaksAsymmetrical", DBTYPE_FLOAT},
    {"bEstDyeSpectraFromData", DBTYPE_SHORT},
    {"bUsedSystemDyeSpectra", DBTYPE_SHORT},
};

constexpr Column alleleColumnsV33[] = {
    {"fMaxSize", DBTYPE_FLOAT},
    {"fMinSize", DBTYPE_FLOAT},
    {"fStdDeviation", DBTYPE_FLOAT},
    {"nNumberOfDatapoints", DBTYPE_LONG},
};

// Adds the columns in their order; false at the first that cannot be added.
bool AddColumns(DbConnection& connection, BaseTable& table, std::span<const Column> columns)
{
    for (const Column& column : columns) {
        if (AddColumnUnlessPresent(connection, table, column.name, column.type, width) != DBERR_SUCCESS)
            return false;
    }
    return true;
}

struct SampleDataHeader {
    std::int32_t id;
    tagTIMESTAMP_STRUCT lastEdit;
};

} // namespace

bool CSchemaliftDb::UpdatePeakdeskResultTable(DbConnection& connection)
{
    FragmentAnalysisResult results(connection);
    return AddColumnUnlessPresent(connection, results, "blobParamsUsed", DBTYPE_BLOB, width) == DBERR_SUCCESS;
}

// Its column comes from UpdatePeakdeskResultTable, which the chain runs before it.
bool CSchemaliftDb::UpdateFromVer26To31(DbConnection& connection)
{
    return AppendVersionRow(connection, 31000);
}

bool CSchemaliftDb::UpdateFromVer31To32(DbConnection& connection)
{
    FragSizeCalib calibrations(connection);
    return AppendVersionRow(connection, 32000) && AddColumns(connection, calibrations, sizeCalibrationColumns);
}

bool CSchemaliftDb::UpdateFromVer32To33(DbConnection& connection)
{
    if (!AppendVersionRow(connection, 33000))
        return false;
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    const std::string text = UpgradingText(33000);
    progress->Step(text);
    progress->Continue();
    FragSizeCalib calibrations(connection);
    FragSizeStandard standards(connection);
    FragmentPeak peaks(connection);
    if (AddColumnUnlessPresent(connection, calibrations, "fConfidenceLimit", DBTYPE_FLOAT, width) != DBERR_SUCCESS ||
        AddColumnUnlessPresent(connection, standards, "fStdDevApparentVTrueSize", DBTYPE_FLOAT, width) != DBERR_SUCCESS ||
        AddColumnUnlessPresent(connection, peaks, "szComment", DBTYPE_TEXT, width) != DBERR_SUCCESS)
        return false;
    if (!UpdatePeakdeskParametersV33(connection) || !UpdateSampleDataV33(connection) ||
        !UpdatePeakdeskResultsV33(connection) || !UpdateAlleleListV33(connection))
        return false;
    progress->Step(text);
    return true;
}

bool CSchemaliftDb::UpdatePeakdeskParametersV33(DbConnection& connection)
{
    FragAnalysisParam parameters(connection);
    return AddColumnUnlessPresent(connection, parameters, "nUserDyesPresentMask", DBTYPE_SHORT, width) ==
           DBERR_SUCCESS;
}

bool CSchemaliftDb::UpdateSampleDataV33(DbConnection& connection)
{
    auto progress = OpenUpgradeProgress(ProgressTitle, 100, false);
    const std::string text = "Upgrading SampleData.  Do not interfere until complete.";
    SampleData sampleData(connection);
    bool added = false;
    if (AddColumnUnlessPresent(connection, sampleData, "dateDataCollected", DBTYPE_DATETIME, width, &added) !=
        DBERR_SUCCESS)
        return false;
    // A column that was there already holds collection dates of its own.
    if (!added)
        return true;
    std::vector<SampleDataHeader> headers;
    ObHeader reader(connection);
    reader.ExcludeAll();
    reader.Include(OBHEADER_nIdObHeader);
    reader.Include(OBHEADER_dateLastEdit);
    reader.ClearFilter();
    reader.OrderBy(OBHEADER_nIdObHeader);
    reader.SetnIdfCOM_Type(sampleDataType);
    if (!ForEachRow(reader, reader.GetSubsetRows(), [&] {
            headers.push_back({reader.GetnIdObHeader(), reader.GetdateLastEdit()});
            return true;
        }))
        return false;
    for (const SampleDataHeader& header : headers) {
        SampleData values(connection), where(connection);
        values.ClearFilter();
        values.SetdateDataCollected(header.lastEdit, 0);
        where.ClearFilter();
        where.SetPrimaryKey(header.id);
        if (values.UpdateSubsetRows(where) != DBERR_SUCCESS)
            return false;
        // The bar starts over every hundred objects.
        if (progress->Position() >= 100)
            progress->Reset();
        progress->Step(text);
        progress->Continue();
    }
    return true;
}

bool CSchemaliftDb::UpdatePeakdeskResultsV33(DbConnection& connection)
{
    FragmentAnalysisResult results(connection);
    return AddColumns(connection, results, resultColumnsV33);
}

bool CSchemaliftDb::UpdateAlleleListV33(DbConnection& connection)
{
    AlleleList alleles(connection);
    return AddColumns(connection, alleles, alleleColumnsV33);
}
