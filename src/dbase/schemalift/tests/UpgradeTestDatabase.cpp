#include "UpgradeTestDatabase.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storekeeper/DatabaseList.h"

namespace schemalifttest {

using dbtest::RunSql;

namespace {

struct Addition {
    std::int32_t version; // the version whose step adds the column
    const char* table;
    const char* column;
};

// The columns each step adds to a table it does not make anew.
constexpr Addition additions[] = {
    {20000, "tblPeakdeskElectropherogram", "blobRawData"},
    {20000, "tblPeakdeskElectropherogram", "nChannel"},
    {20000, "tblPeakdeskElectropherogram", "nRunStartTime"},
    {20000, "tblPeakdeskElectropherogram", "nRunStopTime"},
    {20000, "tblPeakdeskElectropherogram", "nTotalDataPoints"},
    {21000, "tblFragmentPeak", "fEstFragmentSize"},
    {21000, "tblFragmentAnalysisResult", "fDataRate"},
    {21000, "tblFragmentAnalysisResult", "fCVCorrection"},
    {22000, "tblFragmentAnalysisResult", "blobLogFile"},
    {22000, "tblFragAnalysisMethod", "bEstimateSizeFragments"},
    {26000, "tblFragmentPeak", "szLocus"},
    {26000, "tblFragmentPeak", "szGenocall"},
    {26000, "tblFragmentPeak", "szNumberOfRepeats"},
    {31000, "tblFragmentAnalysisResult", "blobParamsUsed"},
    {32000, "tblFragSizeCalib", "fCalibrationRangeMax"},
    {32000, "tblFragSizeCalib", "fCalibrationRangeMin"},
    {32000, "tblFragSizeCalib", "fCurveStdDeviation"},
    {32000, "tblFragSizeCalib", "fCorrelationCoefficient"},
    {32000, "tblFragSizeCalib", "nVKeyDye0"},
    {32000, "tblFragSizeCalib", "nVKeyDye1"},
    {32000, "tblFragSizeCalib", "nVKeyDye2"},
    {32000, "tblFragSizeCalib", "nVKeyDye3"},
    {33000, "tblFragSizeCalib", "fConfidenceLimit"},
    {33000, "tblFragSizeStandard", "fStdDevApparentVTrueSize"},
    {33000, "tblFragmentPeak", "szComment"},
    {33000, "tblFragAnalysisParam", "nUserDyesPresentMask"},
    {33000, "tblSampleData", "dateDataCollected"},
    {33000, "tblAlleleList", "fMaxSize"},
    {33000, "tblAlleleList", "fMinSize"},
    {33000, "tblAlleleList", "fStdDeviation"},
    {33000, "tblAlleleList", "nNumberOfDatapoints"},
};

constexpr const char* resultColumnsV33[] = {
    "nVersion", "fAvgCurrent", "fRelAvgCurrentSlope", "fRelStdDevCurrent", "nAnalysisStatus", "nFragmentsNotSized",
    "nFragmentsOutsideCalibRangeGT5", "nFragmentsOutsideCalibRangeLE5", "nOverrangeSignal", "nSpikyPeaks",
    "nBroadPeaks", "fRawDataRMSNoiseChan0", "fRawDataRMSNoiseChan1", "fRawDataRMSNoiseChan2",
    "fRawDataRMSNoiseChan3", "fAvgBaselineLevelChan0", "fAvgBaselineLevelChan1", "fAvgBaselineLevelChan2",
    "fAvgBaselineLevelChan3", "nExpectedQuantStdNotFound", "nMostPeaksInNoise", "nNumberOfPeaksDye0",
    "nNumberOfPeaksDye1", "nNumberOfPeaksDye2", "nNumberOfPeaksDye3", "nNumExpectSizeStdPeaksNotFound",
    "nNumSpecifSizeCalibPeaksNotFound", "fPctCalibPeaksAsymmetrical", "bEstDyeSpectraFromData",
    "bUsedSystemDyeSpectra",
};

// Tables that the steps of 18000 and 19000 make anew: a database before them may lack them.
constexpr const char* tablesMadeBy18[] = {
    "tblAlleleList",     "tblAlleleListPopulationNames", "tblAlleleListPopulations", "tblDyeSpectraCalib",
    "tblFloatValueList", "tblFragAnalysisMethod",        "tblFragAnalysisParam",     "tblFragMobilityCalib",
    "tblFragSizeCalib",  "tblFragSizeStandard",          "tblFragmentPeak",          "tblLocusTag",
    "tblObjTable",       "tblUsers",                     "tblValueList",
};
constexpr const char* tablesMadeBy19[] = {"tblFragmentAnalysisResult", "tblFragmentPeak",
                                          "tblPeakdeskElectropherogram"};

// tblFragSizeCalib before 22000: keyed by the object alone, without the columns of 32000 and 33000.
constexpr const char* sizeCalibrationBefore22 =
    "CREATE TABLE tblFragSizeCalib (nIdfObHeader INTEGER, fCapillaryEffectiveLength REAL, fCapillaryIntDiam REAL, "
    "fCapillaryTotalLength REAL, fDataRate REAL, fSepVoltage REAL, fTemperature REAL, nIdfSizeStandard INTEGER, "
    "nModelType INTEGER, nVKeyCoeffs INTEGER, nVKeyStdPeaks INTEGER, nVKeyStdPeakTimes INTEGER, "
    "nXVariableType INTEGER, nYVariableType INTEGER, szBufferLotNumber VARCHAR(100), "
    "szBufferPartNumber VARCHAR(100), szCapArrayPartNumber VARCHAR(100), szCapArraySerialNumber VARCHAR(100), "
    "szGelLotNumber VARCHAR(100), szGelPartNumber VARCHAR(100), PRIMARY KEY (nIdfObHeader))";

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<std::string> TableNames(DbConnection& connection)
{
    std::vector<std::string> names;
    ScopedStatement statement(connection.ConnectionHandle());
    static char tableType[] = "'TABLE'";
    if (!SQL_SUCCEEDED(SQLTables(statement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(tableType), SQL_NTS)))
        return names;
    while (SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
        char name[256] = {};
        SQLLEN indicator = 0;
        SQLGetData(statement.Handle(), 3, SQL_C_CHAR, name, sizeof name, &indicator);
        names.push_back(name);
    }
    return names;
}

// The column names of a query's result and its rows, each value as text.
bool ReadTable(DbConnection& connection, const std::string& table, std::vector<std::string>& columns,
               std::vector<std::string>& rows)
{
    ScopedStatement statement(connection.ConnectionHandle());
    const std::string query = "SELECT * FROM " + table;
    if (!SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(query.c_str())),
                                     SQL_NTS)))
        return false;
    SQLSMALLINT count = 0;
    SQLNumResultCols(statement.Handle(), &count);
    for (SQLSMALLINT column = 1; column <= count; ++column) {
        char name[256] = {};
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(statement.Handle(), column, reinterpret_cast<SQLCHAR*>(name), sizeof name, &length, &type,
                       &size, &digits, &nullable);
        columns.push_back(Lower(name));
    }
    while (SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
        std::string row;
        for (SQLSMALLINT column = 1; column <= count; ++column) {
            std::string value;
            char chunk[1024];
            SQLLEN indicator = 0;
            SQLRETURN result;
            while (SQL_SUCCEEDED(result = SQLGetData(statement.Handle(), column, SQL_C_CHAR, chunk, sizeof chunk,
                                                     &indicator))) {
                if (indicator == SQL_NULL_DATA) {
                    value = "<null>";
                    break;
                }
                value += chunk;
                if (result == SQL_SUCCESS)
                    break;
            }
            row += value + "|";
        }
        rows.push_back(row);
    }
    return true;
}

bool DropColumnIfPresent(DbConnection& connection, const std::string& table, const std::string& column)
{
    std::vector<std::string> columns, rows;
    if (!ReadTable(connection, table, columns, rows))
        return true; // no such table
    if (std::find(columns.begin(), columns.end(), Lower(column)) == columns.end())
        return true;
    return RunSql(connection, "ALTER TABLE " + table + " DROP COLUMN " + column);
}

bool DropTableIfPresent(DbConnection& connection, const std::string& table)
{
    std::vector<std::string> columns, rows;
    if (!ReadTable(connection, table, columns, rows))
        return true;
    return RunSql(connection, "DROP TABLE " + table);
}

} // namespace

bool CreateNewestDatabase(const std::string& connectString)
{
    DATABASELIST list;
    DATABASELIST* entry = list.Add("New", connectString.c_str(), true);
    return entry != nullptr && entry->CreateSchema(false);
}

bool TakeBackTo(DbConnection& connection, std::int32_t version)
{
    if (!RunSql(connection, "DELETE FROM tblVersion WHERE nVersion > " + std::to_string(version)))
        return false;
    // Before 34000 a database had no index but its keys.
    if (version < 34000) {
        for (std::string index : dbtest::SecondaryIndexes(connection)) {
            if (index.rfind("unique ", 0) == 0)
                index.erase(0, 7);
            if (!dbtest::DropIndex(connection, index.substr(0, index.find(' '))))
                return false;
        }
    }
    for (const Addition& addition : additions) {
        if (version < addition.version && !DropColumnIfPresent(connection, addition.table, addition.column))
            return false;
    }
    if (version < 33000) {
        for (const char* column : resultColumnsV33) {
            if (!DropColumnIfPresent(connection, "tblFragmentAnalysisResult", column))
                return false;
        }
    }
    if (version < 22000 &&
        (!DropTableIfPresent(connection, "tblFragSizeCalib") || !RunSql(connection, sizeCalibrationBefore22)))
        return false;
    if (version < 19000) {
        for (const char* table : tablesMadeBy19) {
            if (!DropTableIfPresent(connection, table))
                return false;
        }
    }
    if (version < 18000) {
        for (const char* table : tablesMadeBy18) {
            if (!DropTableIfPresent(connection, table))
                return false;
        }
    }
    return true;
}

std::map<std::string, std::string> Snapshot(DbConnection& connection)
{
    std::map<std::string, std::string> snapshot;
    for (const std::string& table : TableNames(connection)) {
        std::vector<std::string> columns, rows;
        ReadTable(connection, table, columns, rows);
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const std::string& column : columns)
            text += column + " ";
        text += "\n";
        for (const std::string& row : rows)
            text += row + "\n";
        snapshot[Lower(table)] = text;
    }
    return snapshot;
}

std::map<std::string, std::string> Layout(DbConnection& connection)
{
    std::map<std::string, std::string> layout;
    for (const std::string& table : TableNames(connection)) {
        std::vector<std::string> columns, rows;
        ReadTable(connection, table, columns, rows);
        std::sort(columns.begin(), columns.end());
        std::string text;
        for (const std::string& column : columns)
            text += column + " ";
        layout[Lower(table)] = text;
    }
    return layout;
}

} // namespace schemalifttest
