// Deleting stored objects with their cascade, on each engine: what goes, what is unlinked, what
// stays, and that a failure anywhere in the cascade leaves the database as it was.
#include "dbase/storecore/DbObjectMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "platform/base/DebugTrace.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

namespace {

using Texts = std::vector<std::string>;

class DbObjectMgrDeleteTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    void Header(LONG key, LONG type, const std::string& name, const char* subclassText = "0")
    {
        Sql("INSERT INTO tblObHeader (nIdObHeader, bIsArchived, dateLastEdit, nIdfCOM_Type, nIdfProjectCreated, "
            "nIdfProjectLastEdit, ObAttrFlags, strBarcode, strObName, strSubclassData, strSubjectID) VALUES (" +
            std::to_string(key) + ", 0, '2004-05-06 07:08:09', " + std::to_string(type) + ", 1, 1, 0, '', '" + name +
            "', '" + subclassText + "', '')");
    }

    void Relationship(LONG source, LONG target, int type)
    {
        Sql("INSERT INTO tblObRelationship (nIdfObSource, nIdfObTarget, nIdfRelationshipType) VALUES (" +
            std::to_string(source) + ", " + std::to_string(target) + ", " + std::to_string(type) + ")");
    }

    // The values of one column of the rows whose column `where` lies in [from, to], ascending.
    Texts Values(const std::string& table, const std::string& column, const std::string& where, int from, int to)
    {
        return Rows("SELECT " + column + " FROM " + table + " WHERE " + where + " BETWEEN " + std::to_string(from) +
                    " AND " + std::to_string(to) + " ORDER BY " + column);
    }

    // Everything the cascades of these tests touch, to compare before and after.
    Texts Snapshot()
    {
        static const char* const tables[] = {
            "tblObHeader", "tblObRelationship", "tblObjTable", "tblOgramData", "tblDataSetDef", "tblSampleData",
            "tblTimePgmEvent1", "tblFragmentAnalysisResult", "tblFragmentPeak", "tblFragAnalysisParam",
            "tblFragAnalysisMethod", "tblFragSizeCalib", "tblFloatValueList", "tblValueList"};
        Texts all;
        for (const char* table : tables) {
            Texts rows = Rows(std::string("SELECT * FROM ") + table);
            std::sort(rows.begin(), rows.end());
            all.push_back(std::string(table) + ": " + std::to_string(rows.size()));
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    }

    // Sample data 5001 with a sequence result (5002) and a fragment result (5003) made from it,
    // each with rows of its own; sample data 5100 with its result 5101 stays out of it.
    void MakeSampleDataWithResults()
    {
        Header(5001, 10001, "Sample A", CObSeqDbID::SampleDataSubclassText);
        Sql("INSERT INTO tblOgramData (nIdfObHeader) VALUES (5001)");
        Sql("INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (0, 5001)");
        Sql("INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (1, 5001)");
        Sql("INSERT INTO tblSampleData (nIdfObHeader) VALUES (5001)");
        Sql("INSERT INTO tblTimePgmEvent1 (nIdfSampleData, nListOrder) VALUES (5001, 0)");
        Sql("INSERT INTO tblTimePgmEvent1 (nIdfSampleData, nListOrder) VALUES (5001, 1)");
        Sql("INSERT INTO tblObjTable (nIdfObHeader, nIdObjTable) VALUES (5001, 7050)");

        Header(5002, 10002, "Sequence A");
        Relationship(5002, 5001, 1);
        Sql("INSERT INTO tblOgramData (nIdfObHeader) VALUES (5002)");
        Sql("INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (0, 5002)");
        Sql("INSERT INTO tblSequenceResult (nIdfObHeader) VALUES (5002)");

        Header(5003, 10008, "Fragments A");
        Relationship(5003, 5001, 1);
        Relationship(5003, 5010, 6);
        Sql("INSERT INTO tblFragmentAnalysisResult (nIdfObHeader) VALUES (5003)");
        Sql("INSERT INTO tblOgramData (nIdfObHeader) VALUES (5003)");
        Sql("INSERT INTO tblFragmentPeak (nIdfFragmentResult, nOrder) VALUES (5003, 0)");
        Sql("INSERT INTO tblFragmentPeak (nIdfFragmentResult, nOrder) VALUES (5003, 1)");
        Sql("INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (0, 5003)");
        Sql("INSERT INTO tblPeakdeskElectropherogram (nIdfObHeader) VALUES (5003)");
        // The analysis stored under the result's own key: parameters, a method with its locus
        // list, and the internal size calibration with its value lists.
        Sql("INSERT INTO tblFragAnalysisParam (nIdfObHeader) VALUES (5003)");
        Sql("INSERT INTO tblFragAnalysisMethod (nIdfPeakdeskParam, nOrder, nIdfLocusTags) VALUES (5003, 0, 7001)");
        Sql("INSERT INTO tblObjTable (nIdfObHeader, nIdObjTable) VALUES (5020, 7001)");
        Sql("INSERT INTO tblObjTable (nIdfObHeader, nIdObjTable) VALUES (5021, 7001)");
        Sql("INSERT INTO tblFragSizeCalib (nIdfObHeader, nOrder, nVKeyCoeffs, nVKeyStdPeaks, nVKeyStdPeakTimes) "
            "VALUES (5003, 0, 7101, 7102, 7103)");
        Sql("INSERT INTO tblFloatValueList (nIdValueList, nOrder) VALUES (7101, 0)");
        Sql("INSERT INTO tblValueList (nIdValueList, nOrder) VALUES (7102, 0)");
        Sql("INSERT INTO tblFloatValueList (nIdValueList, nOrder) VALUES (7103, 0)");

        Header(5100, 10001, "Sample B", CObSeqDbID::SampleDataSubclassText);
        Sql("INSERT INTO tblOgramData (nIdfObHeader) VALUES (5100)");
        Sql("INSERT INTO tblSampleData (nIdfObHeader) VALUES (5100)");
        Sql("INSERT INTO tblTimePgmEvent1 (nIdfSampleData, nListOrder) VALUES (5100, 0)");
        Header(5101, 10002, "Sequence B");
        Relationship(5101, 5100, 1);
        Sql("INSERT INTO tblSequenceResult (nIdfObHeader) VALUES (5101)");
        Sql("INSERT INTO tblObjTable (nIdfObHeader, nIdObjTable) VALUES (5022, 7002)");
        Sql("INSERT INTO tblFloatValueList (nIdValueList, nOrder) VALUES (7199, 0)");
    }
};

TEST_P(DbObjectMgrDeleteTest, SampleDataTakesEveryResultMadeFromItWithAllTheirRows)
{
    MakeSampleDataWithResults();
    CDbObjectMgr catalogue(connection_.get());
    ASSERT_EQ(catalogue.DeleteObject(5001, 10001, false, true), 1);

    struct Expectation {
        const char* table;
        const char* column;
        const char* where;
        int from, to;
        Texts remaining;
    } expectations[] = {
        {"tblObHeader", "nIdObHeader", "nIdObHeader", 5000, 5999, {"5100", "5101"}},
        {"tblObRelationship", "nIdfObSource", "nIdfObSource", 5000, 5999, {"5101"}},
        {"tblObjTable", "nIdfObHeader", "nIdObjTable", 7000, 7099, {"5022"}},
        {"tblOgramData", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {"5100"}},
        {"tblDataSetDef", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {}},
        {"tblSampleData", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {"5100"}},
        {"tblTimePgmEvent1", "nIdfSampleData", "nIdfSampleData", 5000, 5999, {"5100"}},
        {"tblSequenceResult", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {"5101"}},
        {"tblFragmentAnalysisResult", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {}},
        {"tblFragmentPeak", "nIdfFragmentResult", "nIdfFragmentResult", 5000, 5999, {}},
        {"tblPeakdeskElectropherogram", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {}},
        {"tblFragAnalysisParam", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {}},
        {"tblFragAnalysisMethod", "nIdfPeakdeskParam", "nIdfPeakdeskParam", 5000, 5999, {}},
        {"tblFragSizeCalib", "nIdfObHeader", "nIdfObHeader", 5000, 5999, {}},
        {"tblFloatValueList", "nIdValueList", "nIdValueList", 7000, 7999, {"7199"}},
        {"tblValueList", "nIdValueList", "nIdValueList", 7000, 7999, {}},
    };
    for (const Expectation& e : expectations)
        EXPECT_EQ(Values(e.table, e.column, e.where, e.from, e.to), e.remaining) << e.table;
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrDeleteTest, AFailureInsideTheCascadeLeavesEverythingAndIsReported)
{
    MakeSampleDataWithResults();
    // The sequence results' table is gone: the cascade fails in the middle, after the sample
    // data's own rows and the result's header have been deleted.
    Sql("DROP TABLE tblSequenceResult");
    const Texts before = Snapshot();
    platform::ScopedDebugTraceSink traces;

    CDbObjectMgr catalogue(connection_.get());
    EXPECT_EQ(catalogue.DeleteObject(5001, 10001, false, true), 0);

    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(reporter_.errors.empty());
    const Texts shown = traces.Texts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text.find("CDbObjectMgr::DeleteObject(5001)") != std::string::npos &&
               text.find("could not be deleted") != std::string::npos;
    })) << ::testing::PrintToString(shown);
    // The connection works on as before, and a deletion that can succeed does.
    Header(5400, 8010, "Device");
    EXPECT_EQ(catalogue.DeleteObject(5400, 8010, false, true), 1);
    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5400, 5400), Texts{});
}

// What each kind of object unlinks: the rows of other objects that name it get 0 in place of its
// key with the full flag; without it they keep the key (a size standard is always unlinked from
// fragment analysis parameters). Rows that name another object keep their value either way.
TEST_P(DbObjectMgrDeleteTest, ReferencesAreUnlinkedOnlyByAFullDeletion)
{
    struct Reference {
        const char* table;
        const char* keyColumns; // one column, or two of which the second is given 0
        const char* column;
        bool evenWithoutFullFlag;
    };
    struct Case {
        LONG type;
        const char* ownTable;
        const char* ownKeyColumns;
        std::vector<Reference> references;
    };
    const Reference sampleAnalysis{"tblSample", "nCol, nIdfMethodSet", "nIdfAnalysisParameters", false};
    const Case cases[] = {
        {1002, "tblAnalysisParameters", "nIdfObHeader", {sampleAnalysis}},
        {3001,
         "tblMethod",
         "nIdfObHeader",
         {{"tblSampleTableMethodSet", "nIdMethodSet", "nIdfMethod", false},
          {"tblInitCondEvent", "nIdInitCondEvent", "nIdfMethod", false},
          {"tblSampleTable", "nIdfObHeader", "nIdfShutdownMethod", false},
          {"tblSampleTable", "nIdfObHeader", "nIdfStartupMethod", false}}},
        {11001,
         "tblColorCalib",
         "nIdfObHeader",
         {{"tblSample", "nCol, nIdfMethodSet", "nIdfColorCalib", false},
          {"tblAnalysisParameters", "nIdfObHeader", "nIdfColorCalib", false}}},
        {11002,
         "tblMobilityCalib",
         "nIdfObHeader",
         {{"tblSample", "nCol, nIdfMethodSet", "nIdfMobilityCalib", false},
          {"tblAnalysisParameters", "nIdfObHeader", "nIdfMobilityCalib", false}}},
        {11003, "tblFragMobilityCalib", "nIdfObHeader", {{"tblFragAnalysisParam", "nIdfObHeader", "nIdfMobilityCalib", false}}},
        {11004, "tblDyeSpectraCalib", "nIdfObHeader", {{"tblFragAnalysisParam", "nIdfObHeader", "nIdfDyeSpectra", false}}},
        {11005,
         "tblFragSizeCalib",
         "nIdfObHeader, nOrder",
         {{"tblFragAnalysisMethod", "nIdfPeakdeskParam, nOrder", "nIdfExtSizeCalib", false}}},
        {11006,
         "tblFragSizeCalib",
         "nIdfObHeader, nOrder",
         {{"tblFragAnalysisParam", "nIdfObHeader", "nIdfStdMobilityRef", false}}},
        {11007,
         "tblFragSizeCalib",
         "nIdfObHeader, nOrder",
         {{"tblFragAnalysisMethod", "nIdfPeakdeskParam, nOrder", "nIdfIntSizeCalib", false}}},
        {14000, "tblSampleTable", "nIdfObHeader", {{"tblSampleTableMethodSet", "nIdMethodSet", "nIdfObHeader", false}}},
        {1010,
         "tblLocusTag",
         "nIdfObHeader",
         {{"tblFragmentPeak", "nIdfFragmentResult, nOrder", "nIdfLocusTag", false}}},
        {1009,
         "tblFragSizeStandard",
         "nIdfObHeader",
         {{"tblFragSizeCalib", "nIdfObHeader, nOrder", "nIdfSizeStandard", false},
          {"tblFragAnalysisParam", "nIdfObHeader", "nIdfSizeStd", true}}},
    };
    auto keyValues = [](const char* keyColumns, int key) {
        return std::string(keyColumns).find(',') == std::string::npos ? std::to_string(key)
                                                                        : std::to_string(key) + ", 0";
    };
    auto firstColumn = [](const char* keyColumns) {
        const std::string columns = keyColumns;
        return columns.substr(0, columns.find(','));
    };

    CDbObjectMgr catalogue(connection_.get());
    int run = 0;
    for (const Case& c : cases) {
        for (bool full : {true, false}) {
            const int key = 6000 + 10 * run;
            const int referrer = 20000 + 100 * run++;
            SCOPED_TRACE("type " + std::to_string(c.type) + (full ? ", full" : ", not full"));
            Header(key, c.type, "Object " + std::to_string(key));
            Sql("INSERT INTO tblObjTable (nIdfObHeader, nIdObjTable) VALUES (" + std::to_string(key) + ", 7500)");
            Sql(std::string("INSERT INTO ") + c.ownTable + " (" + c.ownKeyColumns + ") VALUES (" +
                keyValues(c.ownKeyColumns, key) + ")");
            int row = referrer;
            for (const Reference& reference : c.references) {
                for (int named : {key, key + 1}) {
                    Sql(std::string("INSERT INTO ") + reference.table + " (" + reference.keyColumns + ", " +
                        reference.column + ") VALUES (" + keyValues(reference.keyColumns, row++) + ", " +
                        std::to_string(named) + ")");
                }
            }

            ASSERT_EQ(catalogue.DeleteObject(key, c.type, false, full), 1);

            EXPECT_EQ(Values(c.ownTable, firstColumn(c.ownKeyColumns), firstColumn(c.ownKeyColumns), key, key), Texts{});
            const Texts kept = full ? Texts{} : Texts{std::to_string(key)};
            EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", key, key), kept);
            EXPECT_EQ(Values("tblObjTable", "nIdfObHeader", "nIdfObHeader", key, key), kept);
            row = referrer;
            for (const Reference& reference : c.references) {
                const std::string unlinked = full || reference.evenWithoutFullFlag ? "0" : std::to_string(key);
                EXPECT_EQ(Values(reference.table, reference.column, firstColumn(reference.keyColumns), row, row + 1),
                          (Texts{unlinked, std::to_string(key + 1)}))
                    << reference.table << "." << reference.column;
                row += 2;
            }
        }
    }
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrDeleteTest, ListsAndRowsOwnedByAnObjectGoWithIt)
{
    // A size standard with its value list; a list key of 0 names no list.
    Header(5201, 1009, "Standard");
    Sql("INSERT INTO tblFragSizeStandard (nIdfObHeader, nIdfValueList) VALUES (5201, 7301)");
    Sql("INSERT INTO tblValueList (nIdValueList, nOrder) VALUES (7301, 0)");
    Sql("INSERT INTO tblValueList (nIdValueList, nOrder) VALUES (7301, 1)");
    Sql("INSERT INTO tblValueList (nIdValueList, nOrder) VALUES (0, 0)");
    Sql("INSERT INTO tblValueList (nIdValueList, nOrder) VALUES (7302, 0)");
    // A locus tag with its alleles and populations.
    Header(5202, 1010, "Locus");
    Sql("INSERT INTO tblLocusTag (nIdfObHeader) VALUES (5202)");
    Sql("INSERT INTO tblAlleleList (nIdfObHeader, nRowNumber) VALUES (5202, 0)");
    Sql("INSERT INTO tblAlleleListPopulations (nColumnID, nIdfObHeader, nRowNumber) VALUES (1, 5202, 0)");
    Sql("INSERT INTO tblAlleleListPopulations (nColumnID, nIdfObHeader, nRowNumber) VALUES (1, 5299, 0)");
    // A method with its time program; a template; a sample plate result.
    Header(5203, 3001, "Method");
    Sql("INSERT INTO tblMethod (nIdfObHeader) VALUES (5203)");
    Sql("INSERT INTO tblTimePgmEvent (nIdfMethod, nListOrder) VALUES (5203, 0)");
    Sql("INSERT INTO tblTimePgmEvent (nIdfMethod, nListOrder) VALUES (5203, 1)");
    Header(5204, 1007, "Template");
    Sql("INSERT INTO tblTemplates (nIdfObHeader) VALUES (5204)");
    Header(5205, 14010, "Plate result");
    Sql("INSERT INTO tblSampleTableResults (nIdfObHeader) VALUES (5205)");
    // A type without data rows of its own loses its header only.
    Header(5206, 8010, "Device");

    CDbObjectMgr catalogue(connection_.get());
    for (auto [key, type] : {std::pair{5201, 1009}, {5202, 1010}, {5203, 3001}, {5204, 1007}, {5205, 14010}, {5206, 8010}})
        EXPECT_EQ(catalogue.DeleteObject(key, type, false, true), 1) << type;

    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5200, 5299), Texts{});
    EXPECT_EQ(Rows("SELECT nIdValueList FROM tblValueList ORDER BY nIdValueList"), (Texts{"0", "7302"}));
    EXPECT_EQ(Values("tblFragSizeStandard", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{});
    EXPECT_EQ(Values("tblLocusTag", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{});
    EXPECT_EQ(Values("tblAlleleList", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{});
    EXPECT_EQ(Values("tblAlleleListPopulations", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{"5299"});
    EXPECT_EQ(Values("tblMethod", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{});
    EXPECT_EQ(Values("tblTimePgmEvent", "nIdfMethod", "nIdfMethod", 5200, 5299), Texts{});
    EXPECT_EQ(Values("tblTemplates", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{});
    EXPECT_EQ(Values("tblSampleTableResults", "nIdfObHeader", "nIdfObHeader", 5200, 5299), Texts{});
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrDeleteTest, ALocusTagLetsGoOfTheWorkstationsLoci)
{
    Sql("CREATE TABLE Locus (LocusTagID INTEGER, ProjectID INTEGER)");
    Sql("INSERT INTO Locus VALUES (5202, 1)");
    Sql("INSERT INTO Locus VALUES (5203, 1)");
    Header(5202, 1010, "Locus");
    Sql("INSERT INTO tblLocusTag (nIdfObHeader) VALUES (5202)");

    EXPECT_EQ(CDbObjectMgr(connection_.get()).DeleteObject(5202, 1010, false, true), 1);

    EXPECT_EQ(Rows("SELECT LocusTagID FROM Locus ORDER BY COALESCE(LocusTagID, 0)"), (Texts{"NULL", "5203"}));
    EXPECT_EQ(Values("tblLocusTag", "nIdfObHeader", "nIdfObHeader", 5202, 5202), Texts{});
}

TEST_P(DbObjectMgrDeleteTest, ByNameAFragmentResultInAStudyIsDeletedOnlyWhenTheUserSaysSo)
{
    Sql("CREATE TABLE StudyResult (StudyResultID INTEGER PRIMARY KEY, StudyID INTEGER, ResultID INTEGER)");
    Header(5301, 10008, "Fragments in a study");
    Sql("INSERT INTO tblFragmentAnalysisResult (nIdfObHeader) VALUES (5301)");
    Sql("INSERT INTO StudyResult VALUES (1, 9, 5301)");
    Header(5302, 10008, "Fragments alone");
    Sql("INSERT INTO tblFragmentAnalysisResult (nIdfObHeader) VALUES (5302)");
    const std::string question = "'Fragments in a study' is in one or more studies.\n Do you want to delete?";

    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter installed(prompter);
    prompter.ExpectMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDNO);
    CDbObjectMgr catalogue(connection_.get());
    EXPECT_EQ(catalogue.DeleteObject("Fragments in a study", 10008, nullptr), 1);
    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5301, 5301), Texts{"5301"});
    EXPECT_EQ(Values("tblFragmentAnalysisResult", "nIdfObHeader", "nIdfObHeader", 5301, 5301), Texts{"5301"});

    prompter.ExpectMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDYES);
    EXPECT_EQ(catalogue.DeleteObject("Fragments in a study", 10008, nullptr), 1);
    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5301, 5301), Texts{});
    EXPECT_EQ(Values("tblFragmentAnalysisResult", "nIdfObHeader", "nIdfObHeader", 5301, 5301), Texts{});

    // A result in no study goes without a question; a name nobody has gives 0.
    EXPECT_EQ(catalogue.DeleteObject("Fragments alone", 10008, nullptr), 1);
    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5302, 5302), Texts{});
    EXPECT_EQ(catalogue.DeleteObject("Fragments alone", 10008, nullptr), 0);
    EXPECT_TRUE(prompter.Problems().empty()) << ::testing::PrintToString(prompter.Problems());
}

TEST_P(DbObjectMgrDeleteTest, AnIdentifierNamesItsObjectByNameTypeAndSubclassText)
{
    MakeSampleDataWithResults();
    CDbObjectMgr catalogue(connection_.get());
    // The subclass text tells sample data apart: a plain "0" finds nothing.
    EXPECT_EQ(catalogue.DeleteObject("Sample A", 10001, nullptr), 0);
    EXPECT_EQ(catalogue.DeleteObject("Sample A", 10002, CObSeqDbID::SampleDataSubclassText), 0);
    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5001, 5001), Texts{"5001"});

    EXPECT_EQ(catalogue.DeleteObject(CObSeqDbID(CSampleDataID("Sample A"))), 1);
    EXPECT_EQ(Values("tblObHeader", "nIdObHeader", "nIdObHeader", 5000, 5999), (Texts{"5100", "5101"}));
}

ON_EACH_ENGINE(DbObjectMgrDeleteTest);

} // namespace
