// Subject ids for sample data: from the sample property "Individual ID", and from the sample
// name when the program's profile asks for it, through the two stored procedures of the
// catalogue, on each engine.
#include "dbase/storecore/DbObjectMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/ProcedureCatalogue.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/SampleSubjectId.h"
#include "dbase/tablestore/SampleData.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/tools/Dictionary.h"

namespace {

using Texts = std::vector<std::string>;
using Properties = std::vector<std::pair<std::string, std::string>>;

TEST(SampleSubjectIdTest, TheSubjectIdIsTheNameUpToTheFourthCharacterBeforeTheLastUnderscore)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ABC.A01_02011512XY", "ABC"},
        {"AB_X", ""},
        {"ABC_X", ""},       // the last underscore at position 3
        {"ABCD_X", ""},      // at position 4: nothing comes before the fourth character before it
        {"ABCDE_X", "A"},
        {"P_1.A01_0201_XY", "P_1.A01_"}, // the last underscore counts
        {"NoUnderscore", ""},
        {"", ""},
        {"Küche.A01_0201", "Küche"},   // counted in characters, never cut inside one
        {"Kü.A01_0201", "Kü"},
        {"ééé.A_X", "é"},
        {"éé.A_X", ""},
    };
    for (auto [name, subject] : cases)
        EXPECT_EQ(storecore::SubjectIdFromSampleName(name), subject) << name;
}

// The catalogue with its protected sample-name conversion in reach.
class TestCatalogue : public CDbObjectMgr {
public:
    using CDbObjectMgr::CDbObjectMgr;
    using CDbObjectMgr::TransferSampleNameToSubjectID;
};

// Makes the program profile a new, empty file of the test's own for the life of the object.
class ScopedProgramProfile {
public:
    explicit ScopedProgramProfile(const std::string& name) : previous_(ApplicationProfile::Path())
    {
        path_ = (platform::WritableRoot() / name).string();
        std::filesystem::remove(path_);
        ApplicationProfile::SetPath(path_);
    }
    ~ScopedProgramProfile()
    {
        ApplicationProfile::SetPath(previous_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScopedProgramProfile(const ScopedProgramProfile&) = delete;
    ScopedProgramProfile& operator=(const ScopedProgramProfile&) = delete;

    void Write(const char* section, const char* key, const char* value)
    {
        ASSERT_EQ(platform::ProfileFile(path_).WriteString(section, key, value), 0u);
    }

private:
    std::string previous_;
    std::string path_;
};

class DbObjectMgrSubjectIdsTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    // A sample data header (hidden ones too) with its sample data row holding the properties
    // (none: an empty blob).
    void SampleData(LONG key, const std::string& name, const Properties& properties, int flags = 0)
    {
        Sql("INSERT INTO tblObHeader (nIdObHeader, bIsArchived, dateLastEdit, nIdfCOM_Type, nIdfProjectCreated, "
            "nIdfProjectLastEdit, ObAttrFlags, strBarcode, strObName, strSubclassData, strSubjectID) VALUES (" +
            std::to_string(key) + ", 0, '2004-05-06 07:08:09', 10001, 1, 1, " + std::to_string(flags) + ", '', '" +
            name + "', '" + CObSeqDbID::SampleDataSubclassText + "', 'old')");
        Sql("INSERT INTO tblSampleData (nIdfObHeader) VALUES (" + std::to_string(key) + ")");
        if (properties.empty())
            return;
        YxDictionary dictionary;
        for (const auto& [property, value] : properties)
            dictionary.SetEntry(property.c_str(), value.c_str());
        CMemArchive archive(0);
        dictionary.Serialize(archive);
        const DWORD size = archive.GetDataSize();
        ::SampleData row(*connection_);
        ASSERT_EQ(row.GetRow(key), DBERR_SUCCESS);
        ASSERT_EQ(row.SetblobUserProperties(archive.GetDataPtr(), static_cast<std::int32_t>(size)), DBERR_SUCCESS);
        ASSERT_EQ(row.UpdateRow(), DBERR_SUCCESS);
    }

    Properties PropertiesOf(LONG key)
    {
        ::SampleData row(*connection_);
        EXPECT_EQ(row.GetRow(key), DBERR_SUCCESS);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max(0, row.GetblobUserPropertiesLength())));
        Properties properties;
        if (bytes.empty())
            return properties;
        EXPECT_EQ(row.GetblobUserProperties(bytes.data()), DBERR_SUCCESS);
        CMemArchive archive(1);
        archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
        YxDictionary dictionary;
        dictionary.Serialize(archive);
        std::string value;
        for (UINT index = 0; index < dictionary.GetCount(); ++index) {
            const char* property = dictionary.GetAt(index, value);
            properties.emplace_back(property, value);
        }
        return properties;
    }

    std::string SubjectOf(LONG key)
    {
        const Texts subject = Rows("SELECT strSubjectID FROM tblObHeader WHERE nIdObHeader = " + std::to_string(key));
        return subject.size() == 1 ? subject[0] : "<" + std::to_string(subject.size()) + " rows>";
    }

    bool HasStudySubjectColumn()
    {
        return dbtest::RunSql(*connection_, "SELECT SubjectID FROM StudyResult WHERE 1 = 0");
    }
};

TEST_P(DbObjectMgrSubjectIdsTest, IndividualIdsBecomeSubjectIdsAndLeaveTheProperties)
{
    ScopedProgramProfile profile("convert.ini");
    Sql("CREATE TABLE StudyResult (StudyResultID INTEGER PRIMARY KEY, StudyID INTEGER, ResultID INTEGER)");
    const std::string quoted = "P-17'; DELETE FROM tblObHeader; --";
    SampleData(9001, "S1.A01_0201", {{"Operator", "ann"}, {"Individual ID", quoted}, {"Tube", "3"}});
    SampleData(9002, "S2.A02_0201", {{"Individual ID", ""}, {"Tube", "4"}});
    SampleData(9003, "S3.A03_0201", {});
    SampleData(9004, "S4.A04_0201", {{"Individual ID", "P-18"}}, 4);
    // A header of another type keeps its subject id whatever its key.
    Sql("INSERT INTO tblObHeader (nIdObHeader, nIdfCOM_Type, strObName, strSubclassData, strSubjectID) "
        "VALUES (9005, 3001, 'Method', '0', 'old')");

    TestCatalogue catalogue(connection_.get());
    EXPECT_EQ(catalogue.ConvertIIDtoSID(), 1);

    EXPECT_EQ(SubjectOf(9001), quoted);
    EXPECT_EQ(PropertiesOf(9001), (Properties{{"Operator", "ann"}, {"Tube", "3"}}));
    EXPECT_EQ(SubjectOf(9002), "old");
    EXPECT_EQ(PropertiesOf(9002), (Properties{{"Individual ID", ""}, {"Tube", "4"}}));
    EXPECT_EQ(SubjectOf(9003), "old");
    EXPECT_EQ(SubjectOf(9004), "P-18");
    EXPECT_EQ(PropertiesOf(9004), Properties{});
    EXPECT_EQ(SubjectOf(9005), "old");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE nIdObHeader BETWEEN 9001 AND 9005"), Texts{"5"});
    // The studies have their subject id column now; the sample names were left alone.
    EXPECT_TRUE(HasStudySubjectColumn());
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrSubjectIdsTest, AMissingSampleDataRowStopsTheConversionAndKeepsWhatWasDone)
{
    ScopedProgramProfile profile("convert.ini");
    SampleData(9011, "S1", {{"Individual ID", "P-1"}});
    SampleData(9012, "S2", {{"Individual ID", "P-2"}});
    SampleData(9013, "S3", {{"Individual ID", "P-3"}});
    Sql("DELETE FROM tblSampleData WHERE nIdfObHeader = 9012");

    EXPECT_EQ(TestCatalogue(connection_.get()).ConvertIIDtoSID(), 0);

    // Headers are visited in the database's order, here the order they were written in.
    EXPECT_EQ((Texts{SubjectOf(9011), SubjectOf(9012), SubjectOf(9013)}), (Texts{"P-1", "old", "old"}));
    EXPECT_EQ(PropertiesOf(9011), Properties{});
    EXPECT_EQ(PropertiesOf(9013), (Properties{{"Individual ID", "P-3"}}));
}

TEST_P(DbObjectMgrSubjectIdsTest, SampleNamesBecomeSubjectIdsWhenTheProfileSaysSo)
{
    ScopedProgramProfile profile("convert.ini");
    SampleData(9021, "ABC.A01_02011512XY", {});
    SampleData(9022, "AB_X", {});
    SampleData(9023, "P7.B02_0301", {{"Individual ID", "IND-1"}});

    TestCatalogue catalogue(connection_.get());
    EXPECT_EQ(catalogue.ConvertIIDtoSID(), 1);
    EXPECT_EQ(SubjectOf(9021), "old");
    EXPECT_EQ(SubjectOf(9023), "IND-1");

    profile.Write("DataManager", "TransferSampleNameToSubjectID", "1");
    EXPECT_EQ(catalogue.ConvertIIDtoSID(), 1);
    EXPECT_EQ(SubjectOf(9021), "ABC");
    // An empty subject id is stored as well: the procedure runs for every sample.
    EXPECT_EQ(SubjectOf(9022), "");
    EXPECT_EQ(SubjectOf(9023), "P7");

    Sql("UPDATE tblObHeader SET strSubjectID = 'old' WHERE nIdObHeader = 9021");
    EXPECT_EQ(catalogue.TransferSampleNameToSubjectID(), 1);
    EXPECT_EQ(SubjectOf(9021), "ABC");
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrSubjectIdsTest, SampleNameTransferStopsAtAMissingSampleDataRow)
{
    SampleData(9031, "ABC.A01_0201", {});
    Sql("DELETE FROM tblSampleData WHERE nIdfObHeader = 9031");
    EXPECT_EQ(TestCatalogue(connection_.get()).TransferSampleNameToSubjectID(), 0);
    EXPECT_EQ(SubjectOf(9031), "old");
}

TEST_P(DbObjectMgrSubjectIdsTest, TheStudiesGetTheirSubjectIdColumnOnceTheyExist)
{
    auto run = [this](const char* call) {
        ScopedStatement statement(static_cast<SQLHDBC>(connection_->ConnectionHandle()));
        return OdbcSucceeded(ProcedureCatalogue::Suite().Run(*connection_, statement.Handle(), call));
    };
    // No study tables yet: nothing to do, and that is success.
    EXPECT_TRUE(run("cpxAddSubjectIDColumnToStudies"));
    EXPECT_TRUE(Rows("SELECT COUNT(*) FROM StudyResult").empty());

    Sql("CREATE TABLE StudyResult (StudyResultID INTEGER PRIMARY KEY, StudyID INTEGER, ResultID INTEGER)");
    Sql("INSERT INTO StudyResult VALUES (1, 10, 42)");
    EXPECT_FALSE(HasStudySubjectColumn());
    EXPECT_TRUE(run("cpxAddSubjectIDColumnToStudies"));
    EXPECT_TRUE(HasStudySubjectColumn());
    // Once there, the column stays as it is.
    Sql("UPDATE StudyResult SET SubjectID = 'P-1'");
    EXPECT_TRUE(run("EXEC cpxAddSubjectIDColumnToStudies"));
    EXPECT_EQ(Rows("SELECT StudyResultID, StudyID, ResultID, SubjectID FROM StudyResult"), Texts{"1|10|42|P-1"});
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrSubjectIdsTest, TheSubjectIdProcedureChangesOnlySampleDataHeaders)
{
    SampleData(9041, "S1", {});
    Sql("INSERT INTO tblObHeader (nIdObHeader, nIdfCOM_Type, strObName, strSubclassData, strSubjectID) "
        "VALUES (9042, 3001, 'Method', '0', 'old')");
    auto run = [this](const std::string& call) {
        ScopedStatement statement(static_cast<SQLHDBC>(connection_->ConnectionHandle()));
        return OdbcSucceeded(ProcedureCatalogue::Suite().Run(*connection_, statement.Handle(), call));
    };
    EXPECT_TRUE(run("cpxSetSubjectIDBySampleID 'It''s me', 9041"));
    EXPECT_EQ(SubjectOf(9041), "It's me");
    EXPECT_TRUE(run("cpxSetSubjectIDBySampleID 'Not a sample', 9042"));
    EXPECT_EQ(SubjectOf(9042), "old");
    // Longer texts are cut to the column's 128 characters.
    EXPECT_TRUE(run("cpxSetSubjectIDBySampleID '" + std::string(200, 'x') + "', 9041"));
    EXPECT_EQ(SubjectOf(9041), std::string(128, 'x'));
    // The call is checked before anything runs.
    EXPECT_FALSE(run("cpxSetSubjectIDBySampleID 9041, 'x'"));
    EXPECT_EQ(SubjectOf(9041), std::string(128, 'x'));
}

ON_EACH_ENGINE(DbObjectMgrSubjectIdsTest);

} // namespace
