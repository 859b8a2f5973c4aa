// The real steps on real old databases of each engine: what an upgrade keeps, changes and adds,
// and that a step that fails leaves the database exactly as it was before it.
#include "dbase/schemalift/SchemaliftDb.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "FakeComponents.h"
#include "UpgradeTestDatabase.h"
#include "dbase/rowbase/SchemaTables.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/RegisteredTables.h"
#include "dbase/rowbase/tests/RowCount.h"
#include "dbase/schemalift/UpgradeDefaults.h"
#include "dbase/schemalift/UpgradeProgress.h"
#include "dbase/schemalift/UpgradeStepSupport.h"
#include "dbase/tablestore/AlleleList.h"
#include "dbase/tablestore/AlleleListPopulationNames.h"
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbLocusTag.h"
#include "dbase/tablestore/DbPeakdeskElectropherogram.h"
#include "dbase/tablestore/DbVersion.h"
#include "dbase/tablestore/FragmentAnalysisResult.h"
#include "dbase/tablestore/FragmentPeak.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SamplePropertySet.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

using dbtest::CountRows;
using dbtest::RunSql;
using schemalifttest::ScopedDefaultCalibrations;
using dbtest::PrivateDatabase;
using dbtest::PrivateDatabaseTest;

tagTIMESTAMP_STRUCT Stamp(int year, int month, int day, int hour, int minute, int second)
{
    tagTIMESTAMP_STRUCT stamp{};
    stamp.year = static_cast<SQLSMALLINT>(year);
    stamp.month = static_cast<SQLUSMALLINT>(month);
    stamp.day = static_cast<SQLUSMALLINT>(day);
    stamp.hour = static_cast<SQLUSMALLINT>(hour);
    stamp.minute = static_cast<SQLUSMALLINT>(minute);
    stamp.second = static_cast<SQLUSMALLINT>(second);
    return stamp;
}

std::string Text(const tagTIMESTAMP_STRUCT& stamp)
{
    return platform::Format("%04d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month, stamp.day, stamp.hour,
                            stamp.minute, stamp.second);
}

std::vector<unsigned char> Blob(const std::string& text)
{
    return {text.begin(), text.end()};
}

class SchemaliftDbUpgradeTest : public PrivateDatabaseTest {
protected:
    // A newest database; the test fills it, then takes it back to `version`.
    void SetUp() override
    {
        PrivateDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(schemalifttest::CreateNewestDatabase(database_->ConnectString()));
    }

    void TakeBackTo(std::int32_t version)
    {
        ASSERT_TRUE(schemalifttest::TakeBackTo(*connection_, version));
        ASSERT_EQ(schemalift::ReadSchemaVersion(*connection_), version);
    }

    void AddHeader(std::int32_t id, std::int32_t type, const char* name, tagTIMESTAMP_STRUCT lastEdit = Stamp(2000, 1, 2, 3, 4, 5),
                   const char* barcode = "")
    {
        ObHeader header(*connection_);
        header.ClearRow();
        header.SetPrimaryKey(id);
        header.SetnIdfCOM_Type(type);
        header.SetstrObName(name);
        header.SetdateLastEdit(lastEdit, 0);
        header.SetnIdfProjectCreated(1);
        header.SetnIdfProjectLastEdit(1);
        header.SetstrBarcode(barcode);
        ASSERT_EQ(header.AddNewRow(), DBERR_SUCCESS) << name;
    }

    std::string HeaderName(std::int32_t id)
    {
        ObHeader header(*connection_);
        return header.GetRow(id) == DBERR_SUCCESS ? header.GetstrObName() : "<none>";
    }

    // The header ids of the objects of that name and type.
    std::vector<std::int32_t> Find(const char* name, std::int32_t type)
    {
        ObHeader header(*connection_);
        header.ClearFilter();
        header.SetstrObName(name);
        header.SetnIdfCOM_Type(type);
        std::vector<std::int32_t> ids;
        for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
            ids.push_back(header.GetnIdObHeader());
        return ids;
    }

    bool Upgrade(CSchemaliftDb& schemalift)
    {
        platform::ScopedPrompter scope(prompter_);
        const bool upgraded = schemalift.CheckDatabaseVersion(connection_.get(), "Main");
        EXPECT_EQ(prompter_.Problems(), std::vector<std::string>{});
        return upgraded;
    }

    platform::ScriptedPrompter prompter_;
};
ON_EACH_ENGINE(SchemaliftDbUpgradeTest);

TEST_P(SchemaliftDbUpgradeTest, DatabaseOfVersion17ReachesTheNewestSchemaWithItsRowsKept)
{
    AddHeader(10, 10001, "Run A", Stamp(2000, 1, 2, 3, 4, 5));
    AddHeader(11, 10001, "Run B", Stamp(2001, 2, 3, 4, 5, 6));
    AddHeader(12, 10001, "Run without data");
    AddHeader(20, 3001, "Frag-1", Stamp(1998, 1, 1, 0, 0, 0), "B1");
    AddHeader(21, 1002, "DefaultStartupMethod"); // the name of a method, but no method
    AddHeader(30, 1002, "DefaultAnalysisParameters");
    AddHeader(40, 11003, "DefaultPeakdeskMobilityCalibration");
    AddHeader(41, 11003, "DefaultReferenceMobilityCalibration");
    AddHeader(42, 11003, "DefaultReferenceMobilityCalibration");
    SampleData sampleData(*connection_);
    for (auto [id, operatorName] : {std::pair{10, "Ann"}, {11, "Bob"}}) {
        sampleData.ClearRow();
        sampleData.SetPrimaryKey(id);
        sampleData.SetszOperatorName(operatorName);
        ASSERT_EQ(sampleData.AddNewRow(), DBERR_SUCCESS);
    }
    OgramData trace(*connection_);
    trace.ClearRow();
    trace.SetPrimaryKey(10);
    trace.SetnChannel(4);
    const std::vector<unsigned char> raw = Blob("raw trace bytes");
    trace.SetblobRawData(raw.data(), static_cast<std::int32_t>(raw.size()));
    ASSERT_EQ(trace.AddNewRow(), DBERR_SUCCESS);
    Method method(*connection_);
    method.ClearRow();
    method.SetPrimaryKey(20);
    method.SetbCapFillRequired(1);
    ASSERT_EQ(method.AddNewRow(), DBERR_SUCCESS);
    TimePgmEvent oldProgram(*connection_);
    for (int order : {0, 5, 300}) {
        oldProgram.ClearRow();
        oldProgram.SetPrimaryKey(20, order);
        ASSERT_EQ(oldProgram.AddNewRow(), DBERR_SUCCESS);
    }
    SamplePropertySet sets(*connection_);
    sets.ClearRow();
    sets.SetPrimaryKey("PCR");
    const std::vector<unsigned char> ownSet = Blob("the lab's own PCR set");
    sets.SetblobDictionary(ownSet.data(), static_cast<std::int32_t>(ownSet.size()));
    ASSERT_EQ(sets.AddNewRow(), DBERR_SUCCESS);
    DbAnalysisParameters parameters(*connection_);
    parameters.ClearRow();
    parameters.SetPrimaryKey(30);
    parameters.SetszVersionName("v1");
    ASSERT_EQ(parameters.AddNewRow(), DBERR_SUCCESS);
    COM_type types(*connection_);
    types.ClearRow();
    types.SetPrimaryKey(99999);
    ASSERT_EQ(types.AddNewRow(), DBERR_SUCCESS);
    ASSERT_TRUE(RunSql(*connection_, "CREATE TABLE Instruments (InstNo INTEGER)"));
    ASSERT_TRUE(RunSql(*connection_, "CREATE TABLE ObjectLock (nId INTEGER)"));
    TakeBackTo(17000);

    ScopedDefaultCalibrations calibrations;
    CSchemaliftDb schemalift;
    ASSERT_TRUE(Upgrade(schemalift));

    // The layout of a database made new today.
    std::unique_ptr<PrivateDatabase> fresh = std::string(GetParam()) == "SQLite"
                                                 ? PrivateDatabase::Sqlite("schemalift-fresh")
                                                 : PrivateDatabase::Postgres(*dbtest::PostgresConnectString());
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(schemalifttest::CreateNewestDatabase(fresh->ConnectString()));
    auto freshConnection = fresh->Connect(&reporter_);
    EXPECT_EQ(schemalifttest::Layout(*connection_), schemalifttest::Layout(*freshConnection));
    EXPECT_EQ(dbtest::SecondaryIndexes(*connection_), dbtest::SecondaryIndexes(*freshConnection));

    DbVersion version(*connection_);
    for (const MainSchemaVersionRow& row : MainSchemaVersionRows) {
        ASSERT_EQ(version.GetRow(row.version), DBERR_SUCCESS) << row.version;
        std::string note(static_cast<std::size_t>(version.GetstrNoteLength()), '\0');
        version.GetstrNote(reinterpret_cast<unsigned char*>(note.data()));
        EXPECT_EQ(note, row.note);
    }
    EXPECT_EQ(version.GetRow(17000), DBERR_SUCCESS);

    // Sample data keep their rows and get their collection date from their header.
    for (auto [id, operatorName, date] : {std::tuple{10, "Ann", "2000-01-02 03:04:05"}, {11, "Bob", "2001-02-03 04:05:06"}}) {
        ASSERT_EQ(sampleData.GetRow(id), DBERR_SUCCESS);
        EXPECT_STREQ(sampleData.GetszOperatorName(), operatorName);
        EXPECT_EQ(Text(sampleData.GetdateDataCollected()), date);
    }
    EXPECT_NE(sampleData.GetRow(12), DBERR_SUCCESS);
    EXPECT_EQ(HeaderName(12), "Run without data");
    ASSERT_EQ(trace.GetRow(10), DBERR_SUCCESS);
    EXPECT_EQ(trace.GetblobRawDataLength(), static_cast<std::int32_t>(raw.size()));

    // The default methods: Frag-1 keeps its id, the others are new; the time programs are the
    // defaults.
    ObHeader header(*connection_);
    ASSERT_EQ(header.GetRow(20), DBERR_SUCCESS);
    EXPECT_STREQ(header.GetstrObName(), "Frag-1");
    EXPECT_STREQ(header.GetstrBarcode(), "");
    EXPECT_EQ(header.GetObAttrFlags(), 1);
    EXPECT_EQ(Text(header.GetdateLastEdit()), "1999-08-12 12:28:01");
    std::vector<unsigned char> archive(static_cast<std::size_t>(header.GetblobNonKeyDataLength()));
    header.GetblobNonKeyData(archive.data());
    EXPECT_EQ(archive, schemalift::DefaultMethodHeaderArchive("Frag-1"));
    TimePgmEvent program(*connection_);
    program.ClearFilter();
    program.SetnIdfMethod(20);
    int events = 0;
    for (DBERR read = program.GetSubsetRows(); read == DBERR_SUCCESS; read = program.GetNextRow())
        ++events;
    EXPECT_EQ(events, 27);
    EXPECT_NE(program.GetRow(20, 5), DBERR_SUCCESS);
    ASSERT_EQ(method.GetRow(20), DBERR_SUCCESS);
    EXPECT_EQ(method.GetbCapFillRequired(), 0);
    for (const char* name : {"DefaultShutdownMethod", "DefaultStartupMethod", "Frag-2"}) {
        const std::vector<std::int32_t> ids = Find(name, 3001);
        ASSERT_EQ(ids.size(), 1u) << name;
        EXPECT_GT(ids.front(), 42) << name;
    }
    EXPECT_EQ(HeaderName(21), "DefaultStartupMethod");

    // Reference rows.
    EXPECT_EQ(CountRows(types), 21);
    EXPECT_NE(types.GetRow(99999), DBERR_SUCCESS);
    EXPECT_EQ(types.GetRow(11006), DBERR_SUCCESS);
    AlleleListPopulationNames populations(*connection_);
    EXPECT_EQ(CountRows(populations), 5);
    ASSERT_EQ(populations.GetRow(3), DBERR_SUCCESS);
    EXPECT_STREQ(populations.GetszColumnName(), "American-Indian");

    // Sample property sets: the lab's own stays, the missing ones come.
    ASSERT_EQ(sets.GetRow("PCR"), DBERR_SUCCESS);
    std::vector<unsigned char> kept(static_cast<std::size_t>(sets.GetblobDictionaryLength()));
    sets.GetblobDictionary(kept.data());
    EXPECT_EQ(kept, ownSet);
    EXPECT_EQ(sets.GetRow("Cloning"), DBERR_SUCCESS);
    EXPECT_EQ(sets.GetRow("FLP"), DBERR_SUCCESS);

    // Renamed calibrations, the copied analysis parameters and the calibrations made afterwards.
    ASSERT_EQ(header.GetRow(40), DBERR_SUCCESS);
    EXPECT_STREQ(header.GetstrObName(), "DefaultDyeMobilityCalibration");
    EXPECT_EQ(header.GetObAttrFlags(), 3);
    const int renamed = (HeaderName(41) == "DefaultStandardMobilityReference") +
                        (HeaderName(42) == "DefaultStandardMobilityReference");
    EXPECT_EQ(renamed, 1);
    const std::vector<std::int32_t> copies = Find("DefaultSequenceAnalysisParameters", 1002);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(parameters.GetRow(copies.front()), DBERR_SUCCESS);
    EXPECT_STREQ(parameters.GetszVersionName(), "v1");
    EXPECT_EQ(schemalifttest::FakeDefaultCalibrations::calls,
              (std::vector<std::string>{"mobility DefaultDyeMobilityCalibration id=-1 flags=3 zero=0",
                                        "size DefaultStandardMobilityReference id=-1 flags=3",
                                        "mobility NoCorrection id=-1 flags=3 zero=1", "free"}));
    EXPECT_EQ(schemalifttest::Layout(*connection_).count("instruments"), 0u);
    EXPECT_EQ(schemalifttest::Layout(*connection_).count("objectlock"), 0u);

    // Checked again, the database is current.
    CSchemaliftDb again;
    EXPECT_TRUE(Upgrade(again));
}

TEST_P(SchemaliftDbUpgradeTest, DatabaseOfVersion33GetsTheDeclaredIndexesAndKeepsThoseItHas)
{
    const std::vector<std::string> declared = dbtest::DeclaredIndexes(*connection_, "tablestore");
    ASSERT_FALSE(declared.empty());
    EXPECT_EQ(dbtest::SecondaryIndexes(*connection_), declared) << "a new database has them";
    AddHeader(10, 10001, "Run A", Stamp(2000, 1, 2, 3, 4, 5), "B1");
    AddHeader(11, 10001, "Run A", Stamp(2000, 1, 2, 3, 4, 5), "B1"); // names and bar codes may repeat
    TakeBackTo(33000);
    EXPECT_EQ(dbtest::SecondaryIndexes(*connection_), std::vector<std::string>{});
    // One of them made by hand already.
    ASSERT_TRUE(RunSql(*connection_, "CREATE INDEX ixProjectName ON tblProject (strProjectName)"));

    CSchemaliftDb schemalift;
    ASSERT_TRUE(Upgrade(schemalift));
    EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), 34000);
    EXPECT_EQ(dbtest::SecondaryIndexes(*connection_), declared);
    EXPECT_EQ(Find("Run A", 10001).size(), 2u);

    // Giving them again changes nothing.
    EXPECT_EQ(CreateSchemaIndexes(*connection_, "tablestore"), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::SecondaryIndexes(*connection_), declared);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(SchemaliftDbUpgradeTest, StepThatFailsLeavesTheDatabaseAtTheVersionBefore)
{
    AddHeader(10, 10001, "Run A");
    TakeBackTo(21000);
    // 22To23 moves the size calibrations through a table named "temp", which is in the way.
    ASSERT_TRUE(RunSql(*connection_, "CREATE TABLE temp (x INTEGER)"));
    const auto before = schemalifttest::Snapshot(*connection_);

    prompter_.ExpectMessageBox("Warning. The database was not converted.", MB_OK, IDOK);
    CSchemaliftDb schemalift;
    EXPECT_FALSE(Upgrade(schemalift));
    EXPECT_EQ(schemalifttest::Snapshot(*connection_), before);

    ASSERT_TRUE(RunSql(*connection_, "DROP TABLE temp"));
    ScopedDefaultCalibrations calibrations;
    CSchemaliftDb again;
    EXPECT_TRUE(Upgrade(again));
    EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), NewestMainSchemaVersion);
}

// Fails in the last of the version-33 additions, after the columns and dates before it are in.
class FailingLastAddition : public CSchemaliftDb {
protected:
    bool UpdateAlleleListV33(DbConnection& connection) override
    {
        CSchemaliftDb::UpdateAlleleListV33(connection);
        return false;
    }
};

TEST_P(SchemaliftDbUpgradeTest, StepMadeToFailHalfwayChangesNothing)
{
    AddHeader(10, 10001, "Run A");
    SampleData sampleData(*connection_);
    sampleData.ClearRow();
    sampleData.SetPrimaryKey(10);
    ASSERT_EQ(sampleData.AddNewRow(), DBERR_SUCCESS);
    TakeBackTo(32000);
    const auto before = schemalifttest::Snapshot(*connection_);

    prompter_.ExpectMessageBox("Warning. The database was not converted.", MB_OK, IDOK);
    FailingLastAddition schemalift;
    EXPECT_FALSE(Upgrade(schemalift));
    EXPECT_EQ(schemalifttest::Snapshot(*connection_), before);
    EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), 32000);
}

TEST_P(SchemaliftDbUpgradeTest, RawTracesMoveIntoTheElectropherograms)
{
    AddHeader(50, 10008, "A");
    AddHeader(51, 10008, "B");
    AddHeader(60, 10002, "A"); // the same fragment result, kept as a sequence result
    AddHeader(61, 10002, "C");
    DbPeakdeskElectropherogram electropherograms(*connection_);
    for (int id : {50, 51}) {
        electropherograms.ClearRow();
        electropherograms.SetPrimaryKey(id);
        electropherograms.SetnNumDyes(4);
        ASSERT_EQ(electropherograms.AddNewRow(), DBERR_SUCCESS);
    }
    OgramData traces(*connection_);
    struct Trace {
        std::int32_t id;
        std::string bytes;
        double start, stop;
    };
    for (const Trace& t : {Trace{50, "fifty", 12.9, -3.7}, Trace{60, "sixty", 1, 2}, Trace{61, "sixty-one", 1, 2}}) {
        traces.ClearRow();
        traces.SetPrimaryKey(t.id);
        traces.SetnChannel(2);
        traces.SetnTotalDataPoints(100);
        traces.SetRunStartTime(t.start);
        traces.SetRunStopTime(t.stop);
        const std::vector<unsigned char> bytes = Blob(t.bytes);
        traces.SetblobRawData(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        ASSERT_EQ(traces.AddNewRow(), DBERR_SUCCESS);
    }
    DataSetDef sets(*connection_);
    for (auto [order, id] : {std::pair{0, 60}, {1, 60}, {0, 61}}) {
        sets.ClearRow();
        sets.SetPrimaryKey(order, id);
        ASSERT_EQ(sets.AddNewRow(), DBERR_SUCCESS);
    }
    TakeBackTo(19000);

    ScopedDefaultCalibrations calibrations;
    CSchemaliftDb schemalift;
    ASSERT_TRUE(Upgrade(schemalift));

    ASSERT_EQ(electropherograms.GetRow(50), DBERR_SUCCESS);
    std::vector<unsigned char> moved(static_cast<std::size_t>(electropherograms.GetblobRawDataLength()));
    electropherograms.GetblobRawData(moved.data());
    EXPECT_EQ(moved, Blob("fifty"));
    EXPECT_EQ(electropherograms.GetnChannel(), 2);
    EXPECT_EQ(electropherograms.GetnTotalDataPoints(), 100);
    EXPECT_EQ(electropherograms.GetnRunStartTime(), 12);
    EXPECT_EQ(electropherograms.GetnRunStopTime(), -3);
    EXPECT_EQ(electropherograms.GetnNumDyes(), 4);
    ASSERT_EQ(electropherograms.GetRow(51), DBERR_SUCCESS);
    EXPECT_EQ(electropherograms.GetblobRawDataLength(), 0);

    // The sequence result's trace and data sets now belong to the fragment result named alike.
    ASSERT_EQ(traces.GetRow(50), DBERR_SUCCESS);
    std::vector<unsigned char> rehomed(static_cast<std::size_t>(traces.GetblobRawDataLength()));
    traces.GetblobRawData(rehomed.data());
    EXPECT_EQ(rehomed, Blob("sixty"));
    EXPECT_NE(traces.GetRow(60), DBERR_SUCCESS);
    EXPECT_EQ(sets.GetRow(0, 50), DBERR_SUCCESS);
    EXPECT_EQ(sets.GetRow(1, 50), DBERR_SUCCESS);
    EXPECT_EQ(HeaderName(60), "<none>");
    EXPECT_EQ(HeaderName(61), "C");
    EXPECT_EQ(traces.GetRow(61), DBERR_SUCCESS);
    EXPECT_EQ(sets.GetRow(0, 61), DBERR_SUCCESS);
}

class SchemaliftDbLocusCopyTest : public SchemaliftDbUpgradeTest {
protected:
    void FillFragmentResult()
    {
        FragmentAnalysisResult results(*connection_);
        results.ClearRow();
        results.SetPrimaryKey(70);
        ASSERT_EQ(results.AddNewRow(), DBERR_SUCCESS);
        FragmentPeak peaks(*connection_);
        struct Peak {
            std::int32_t order, tag, allele;
        };
        for (const Peak& p : {Peak{0, 80, 1}, Peak{1, 80, 9}, Peak{2, 99, 1}}) {
            peaks.ClearRow();
            peaks.SetPrimaryKey(70, p.order);
            peaks.SetnIdfLocusTag(p.tag);
            peaks.SetnAlleleListIndex(p.allele);
            ASSERT_EQ(peaks.AddNewRow(), DBERR_SUCCESS);
        }
        DbLocusTag tags(*connection_);
        tags.ClearRow();
        tags.SetPrimaryKey(80);
        tags.SetszLocus("D5S818");
        ASSERT_EQ(tags.AddNewRow(), DBERR_SUCCESS);
        AlleleList alleles(*connection_);
        alleles.ClearRow();
        alleles.SetPrimaryKey(80, 1);
        alleles.SetszID("11");
        alleles.SetszNumberOfRepeats("11r");
        ASSERT_EQ(alleles.AddNewRow(), DBERR_SUCCESS);
        TakeBackTo(25000);
    }

    // szLocus, szGenocall and szNumberOfRepeats of a peak of result 70.
    std::string Names(std::int32_t order)
    {
        FragmentPeak peaks(*connection_);
        if (peaks.GetRow(70, order) != DBERR_SUCCESS)
            return "<none>";
        return std::string(peaks.GetszLocus()) + "/" + peaks.GetszGenocall() + "/" + peaks.GetszNumberOfRepeats();
    }

    static constexpr const char* question =
        "There are 1 Fragment Results in this database.\nIt can take up to 1-2 seconds per result to copy locustag\n"
        "data.  If you elect not to copy the data, then you\ncannot view the locustag data that produced these\n"
        "results but there are no other ill effects.\nDo you wish to copy locustag data?";
};
ON_EACH_ENGINE(SchemaliftDbLocusCopyTest);

TEST_P(SchemaliftDbLocusCopyTest, PeaksGetTheNamesOfTheirLocusTagAndAllele)
{
    FillFragmentResult();
    prompter_.ExpectMessageBox(question, MB_YESNO, IDYES);
    CSchemaliftDb schemalift;
    ASSERT_TRUE(Upgrade(schemalift));
    EXPECT_EQ(Names(0), "D5S818/11/11r");
    EXPECT_EQ(Names(1), "D5S818//"); // no allele of that row number
    EXPECT_EQ(Names(2), "//");       // no such locus tag
}

TEST_P(SchemaliftDbLocusCopyTest, AnsweringNoLeavesThePeaksWithoutNames)
{
    FillFragmentResult();
    prompter_.ExpectMessageBox(question, MB_YESNO, IDNO);
    CSchemaliftDb schemalift;
    ASSERT_TRUE(Upgrade(schemalift));
    EXPECT_EQ(Names(0), "//");
    EXPECT_EQ(schemalift::ReadSchemaVersion(*connection_), NewestMainSchemaVersion);
}

// Counts the resets of the progress window with a given text.
class CountingProgress : public UpgradeProgress {
public:
    class Window : public UpgradeProgressWindow {
    public:
        explicit Window(CountingProgress& owner) : owner_(owner) {}
        void SetTotal(int) override {}
        int Position() const override { return position_; }
        void Reset() override
        {
            position_ = 0;
            ++resets_;
        }
        void Step(const std::string& text) override
        {
            ++position_;
            if (text == owner_.watched)
                owner_.resets = resets_, ++owner_.steps;
        }
        bool Continue() override { return true; }

    private:
        CountingProgress& owner_;
        int position_ = 0;
        int resets_ = 0;
    };

    std::unique_ptr<UpgradeProgressWindow> Open(const std::string&, bool) override
    {
        return std::make_unique<Window>(*this);
    }

    std::string watched;
    int resets = 0;
    int steps = 0;
};

TEST_P(SchemaliftDbUpgradeTest, EverySampleDataGetsItsDateAndTheBarStartsOverEveryHundred)
{
    SampleData sampleData(*connection_);
    for (int id = 1000; id < 1250; ++id) {
        AddHeader(id, 10001, "Run", Stamp(2000, 1 + id % 12, 1 + id % 28, id % 24, id % 60, 7));
        sampleData.ClearRow();
        sampleData.SetPrimaryKey(id);
        ASSERT_EQ(sampleData.AddNewRow(), DBERR_SUCCESS);
    }
    TakeBackTo(32000);
    CountingProgress progress;
    progress.watched = "Upgrading SampleData.  Do not interfere until complete.";
    UpgradeProgress* previous = SetUpgradeProgress(&progress);
    CSchemaliftDb schemalift;
    const bool upgraded = Upgrade(schemalift);
    SetUpgradeProgress(previous);
    ASSERT_TRUE(upgraded);
    EXPECT_EQ(progress.steps, 250);
    EXPECT_EQ(progress.resets, 2);
    for (int id = 1000; id < 1250; ++id) {
        ASSERT_EQ(sampleData.GetRow(id), DBERR_SUCCESS);
        EXPECT_EQ(Text(sampleData.GetdateDataCollected()), Text(Stamp(2000, 1 + id % 12, 1 + id % 28, id % 24, id % 60, 7)));
    }
}

} // namespace
