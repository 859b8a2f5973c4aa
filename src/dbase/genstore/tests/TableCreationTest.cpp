// The CREATE TABLE statements the laboratory classes run, held against the statements written
// out for SQL Server by the table descriptions, with each type name taken into the dialect of the
// connection: the columns in row order, blobs at their place by name, two blanks before PRIMARY.
#include "dbase/genstore/AlignmentResults.h"
#include "dbase/genstore/DoubleArrayTable.h"
#include "dbase/genstore/Experiment.h"
#include "dbase/genstore/ResolutionMetrics.h"
#include "dbase/genstore/ShortIntArrayTable.h"
#include "dbase/genstore/TemplateInfo.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/tests/RecordingConnection.h"

namespace {

struct Described {
    const char* sqlServer;
    std::function<std::unique_ptr<BaseTable>(DbConnection&)> make;
};

template <class Table>
std::function<std::unique_ptr<BaseTable>(DbConnection&)> Maker()
{
    return [](DbConnection& connection) { return std::make_unique<Table>(connection); };
}

const Described described[] = {
    {"CREATE TABLE DoubleArrayTable (DoubleArrayID INT, SeqNo INT, data FLOAT,  PRIMARY KEY (DoubleArrayID, SeqNo))",
     Maker<DoubleArrayTable>()},
    {"CREATE TABLE ShortIntArrayTable (SeqNo INT, ShortIntArrayNo INT, data SMALLINT,  PRIMARY KEY (SeqNo, "
     "ShortIntArrayNo))",
     Maker<ShortIntArrayTable>()},
    {"CREATE TABLE Experiment (ExperNo INT, CapillaryArrayNo INT, CapillaryNum CHAR(2), Comments IMAGE DEFAULT '', "
     "ExperMethodNo INT, GelBatchNo INT, GelInstallDate DATETIME, InjectBufferBatchNo INT, Operator CHAR(5), Project "
     "CHAR(50), RawDataFileName CHAR(50), RunBufferBatchNo INT, SampleConductivity REAL, SampleInjectNum SMALLINT, "
     "SampleSet CHAR(1), SampleTray CHAR(50), SampNo INT,  PRIMARY KEY (ExperNo))",
     Maker<Experiment>()},
    {"CREATE TABLE TemplateInfo (TemplateNo INT, OriginLocation INT, PctGC REAL, ResMilestoneBase1 INT, "
     "ResMilestoneBase10 INT, ResMilestoneBase11 INT, ResMilestoneBase12 INT, ResMilestoneBase2 INT, "
     "ResMilestoneBase3 INT, ResMilestoneBase4 INT, ResMilestoneBase5 INT, ResMilestoneBase6 INT, ResMilestoneBase7 "
     "INT, ResMilestoneBase8 INT, ResMilestoneBase9 INT, ResMilestoneNumBases1 SMALLINT, ResMilestoneNumBases10 "
     "SMALLINT, ResMilestoneNumBases11 SMALLINT, ResMilestoneNumBases12 SMALLINT, ResMilestoneNumBases2 SMALLINT, "
     "ResMilestoneNumBases3 SMALLINT, ResMilestoneNumBases4 SMALLINT, ResMilestoneNumBases5 SMALLINT, "
     "ResMilestoneNumBases6 SMALLINT, ResMilestoneNumBases7 SMALLINT, ResMilestoneNumBases8 SMALLINT, "
     "ResMilestoneNumBases9 SMALLINT, Sequence IMAGE DEFAULT '', TemplateID CHAR(25), TemplateSource CHAR(50), "
     "TheComment IMAGE DEFAULT '',  PRIMARY KEY (TemplateNo))",
     Maker<TemplateInfo>()},
    {"CREATE TABLE AlignmentResults_calculated (AnalysisResultNo INT, AccyMilestonesShortArray INT, "
     "AlignedTemplateString IMAGE DEFAULT '', AlignedTrimmedSeqString IMAGE DEFAULT '', AlignmentErrorString IMAGE "
     "DEFAULT '', ConsensusString IMAGE DEFAULT '', ConsensusToBasecallMapShortAry INT, ConsensusToTemplateMapShortAry "
     "INT, DeletionMilestonesShortArray INT, HighestAccy500BaseStretch REAL, InsertionMilestonesShortArray INT, "
     "Longest98_5PctStretch SMALLINT, Longest98PctStretch SMALLINT, MismatchMilestonesShortArray INT, "
     "NoCallMilestonesShortArray INT, PctErrors REAL, PctFrameshiftErrors REAL, PctNoCalls REAL, TotalErrors SMALLINT, "
     "TotalFrameshiftErrors SMALLINT, TotalNoCalls SMALLINT,  PRIMARY KEY (AnalysisResultNo))",
     Maker<AlignmentResults>()},
    {"CREATE TABLE ResolutionMetrics (AnalysisResultNo INT, MilestoneNum INT, AvgPeakSepDistance FLOAT, "
     "AvgPeakSepTime FLOAT, AvgPeakTime FLOAT, AvgPeakToValley FLOAT, AvgPeakWidthDist FLOAT, LeftPeakTime1 FLOAT, "
     "LeftPeakTime2 FLOAT, LeftPeakTime3 FLOAT, LeftPeakTime4 FLOAT, LeftPeakTime5 FLOAT, NumBases SMALLINT, "
     "PeakToValley1 FLOAT, PeakToValley2 FLOAT, PeakToValley3 FLOAT, PeakToValley4 FLOAT, PeakToValley5 FLOAT, "
     "Resolution1 FLOAT, Resolution2 FLOAT, Resolution3 FLOAT, Resolution4 FLOAT, Resolution5 FLOAT, RightPeakTime1 "
     "FLOAT, RightPeakTime2 FLOAT, RightPeakTime3 FLOAT, RightPeakTime4 FLOAT, RightPeakTime5 FLOAT, SeqBaseNo INT, "
     "TheoreticalPlates FLOAT,  PRIMARY KEY (AnalysisResultNo, MilestoneNum))",
     Maker<ResolutionMetrics>()},
};

// The SQL Server statement with every column's type in the words of `kind`.
std::string InDialect(const std::string& sqlServer, DBNAME kind)
{
    const DbDialect& from = DbDialectFor(DBNAME_SQLSERVER);
    const DbDialect& to = DbDialectFor(kind);
    const std::size_t open = sqlServer.find(" (") + 2;
    const std::size_t primary = sqlServer.find(",  PRIMARY KEY (");
    std::string result = sqlServer.substr(0, open);
    std::size_t at = open;
    while (at < primary) {
        std::size_t end = sqlServer.find(", ", at);
        const std::string declaration = sqlServer.substr(at, end - at);
        const std::size_t blank = declaration.find(' ');
        const std::string type = declaration.substr(blank + 1);
        std::string translated;
        if (type.rfind("CHAR(", 0) == 0) {
            translated = to.ColumnType(DBTYPE_TEXT, std::stoi(type.substr(5)));
        } else {
            for (int code = 0; code < DbDataTypeCount; ++code)
                if (type == from.typeNames[code])
                    translated = to.ColumnType(DBDATATYPE(code), 0);
        }
        EXPECT_FALSE(translated.empty()) << "no type " << type;
        result += declaration.substr(0, blank) + " " + translated + ", ";
        at = end + 2;
    }
    return result + sqlServer.substr(primary + 2);
}

TEST(TableCreationStatementsTest, TheGenericDialectWritesTheDescribedStatements)
{
    dbtest::RecordingConnection db;
    for (const Described& table : described) {
        std::unique_ptr<BaseTable> object = table.make(db.Connection());
        object->CreateTable(0, 0);
        EXPECT_EQ(db.LastStatement(), InDialect(table.sqlServer, DBNAME_GENERIC));
    }
    // The storage clause follows the statement when its first size is positive.
    Experiment experiment(db.Connection());
    experiment.CreateTable(64, 32);
    EXPECT_EQ(db.LastStatement(),
              InDialect(described[2].sqlServer, DBNAME_GENERIC) + " STORAGE(INITIAL 64K NEXT 32K PCTINCREASE 0)");
}

class TableCreationTest : public labtest::LabDatabaseTest {};

TEST_P(TableCreationTest, EachEngineRunsTheDescribedStatementsInItsOwnTypeNames)
{
    for (const Described& table : described) {
        std::unique_ptr<BaseTable> object = table.make(*connection_);
        ASSERT_EQ(object->CreateTable(0, 0), DBERR_SUCCESS) << table.sqlServer;
        EXPECT_EQ(CreateTableStatement(*object), InDialect(table.sqlServer, connection_->DbmsKind()));
    }
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_ENGINE(TableCreationTest);

} // namespace
