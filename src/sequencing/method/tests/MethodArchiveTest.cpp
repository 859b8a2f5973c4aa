#include "sequencing/method/MethodArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MethodTestSupport.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/TempFile.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpOutputMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

using methodtest::Describe;
using methodtest::Ids;

// The byte forms of the Part's archive table, written independently of the archive class.
std::string Long(std::int32_t value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::string Short(std::int16_t value)
{
    std::string bytes(2, '\0');
    std::memcpy(bytes.data(), &value, 2);
    return bytes;
}

std::string Double(double value)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

std::string Text(const std::string& text)
{
    return std::string(1, static_cast<char>(text.size())) + text;
}

std::string HeaderSchema()
{
    std::string bytes = Text("tblObHeader") + Long(12);
    const std::pair<const char*, int> columns[] = {
        {"nIdObHeader", 1},        {"bIsArchived", 0},         {"dateLastEdit", 5}, {"nIdfCOM_Type", 1},
        {"nIdfProjectCreated", 1}, {"nIdfProjectLastEdit", 1}, {"ObAttrFlags", 1},  {"strBarcode", 4},
        {"strObName", 4},          {"strSubclassData", 4},     {"strSubjectID", 4}, {"blobNonKeyData", 6}};
    for (const auto& [name, type] : columns)
        bytes += Text(name) + Long(type);
    return bytes;
}

// One stored event row of the archive: list order, then the columns without key.
std::string EventRow(std::int32_t order, const CVazTimePgmEvent& event)
{
    std::string parameters;
    event.SetStringFromValues(parameters);
    return Long(order) + Short(static_cast<std::int16_t>(event.bSampleTblEntry)) + Long(event.BufferLocation) +
           Short(static_cast<std::int16_t>(event.bValid)) + Long(event.CollectionState) +
           Double(event.dAbsoluteStart) + Double(event.dAbsoluteStop) +
           Short(static_cast<std::int16_t>(event.Duration.m_Unit)) + Double(event.Duration.m_Value) +
           Long(event.Event) + Long(event.InjectionLocation) + Long(event.PurgeLocation) +
           Short(static_cast<std::int16_t>(event.RampTime.m_Unit)) + Double(event.RampTime.m_Value) +
           Text(parameters) + Text(event.GetComment()) + Short(static_cast<std::int16_t>(event.Time.m_bStartTime)) +
           Short(static_cast<std::int16_t>(event.Time.m_Type)) + Short(static_cast<std::int16_t>(event.Time.m_Unit)) +
           Double(event.Time.m_Value);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class MethodArchiveTest : public methodtest::MethodDatabaseTest {
protected:
    std::string Count(const std::string& table)
    {
        return Column("SELECT COUNT(*) FROM " + table).at(0);
    }

    static CVazTimePgmEventList Program()
    {
        CVazTimePgmEventList program;
        auto* denature = new CVazSampleTempEvent;
        denature->SetComment("heat");
        program.AddTail(denature);
        auto* inject = new CVazInjectionEvent;
        inject->Time.m_Type = 1;
        inject->InjectionLocation = 17;
        program.AddTail(inject);
        program.AddTail(new CVazEndEvent);
        return program;
    }

    platform::TempFolder folder_{"method-archive-"};
};

TEST_P(MethodArchiveTest, TheObjectFileHoldsTheTypeTheSchemaAndTheRows)
{
    TComSmartPtr<CComMethod> method = Saved("Golden", Program());
    std::string path = folder_.PathOf("golden.txt");
    ASSERT_TRUE(method->GetStorage()->ExportToYxFile(path));
    EXPECT_EQ(path, folder_.PathOf("golden.YXM"));
    const std::string bytes = ReadBytes(path);

    // The header row as the table writes it, from the stored row.
    CMemArchive headerRow(0);
    {
        CDbLock lock(connection_);
        ObHeader header(*connection_);
        ASSERT_EQ(header.GetRow(method->GetStorage()->GetLastKey()), DBERR_SUCCESS);
        header.SchemaConformingSerialize(headerRow);
    }
    const std::string row(reinterpret_cast<const char*>(headerRow.GetDataPtr()), headerRow.GetDataSize());
    EXPECT_NE(row.find(Text("Golden")), std::string::npos);

    // The stored rows: the denature's pause is a Pause row of its own.
    CVazTimePgmEventList stored;
    method->GetTimePgmEventList(stored);
    stored.AddEmbeddedPauses();
    std::string events;
    std::int32_t order = 0;
    for (POSITION position = stored.GetHeadPosition(); position != nullptr; order += 10)
        events += EventRow(order, *CVazTimePgmEventList::Vaz(stored.GetNext(position)));
    const std::string expected = Long(3001) + Long(1) + HeaderSchema() + row + std::string(10, '\0') + Long(4) + events;
    EXPECT_EQ(bytes, expected);
}

TEST_P(MethodArchiveTest, ExportingTwiceKeepsTheFirstFile)
{
    TComSmartPtr<CComMethod> method = Saved("Twice", Program());
    std::string first = folder_.PathOf("twice");
    ASSERT_TRUE(method->GetStorage()->ExportToYxFile(first));
    std::string second = folder_.PathOf("twice.abc");
    ASSERT_TRUE(method->GetStorage()->ExportToYxFile(second));
    EXPECT_TRUE(std::filesystem::exists(folder_.PathOf("twice.YXM")));
    EXPECT_TRUE(std::filesystem::exists(folder_.PathOf("twice-1.YXM")));
    EXPECT_EQ(ReadBytes(folder_.PathOf("twice.YXM")), ReadBytes(folder_.PathOf("twice-1.YXM")));

    // The output part's object-file export writes the same file through the storage part.
    ASSERT_TRUE(method->GetOutputPtr()->ExportMethods(EEXPORT_OBJECTFILE, folder_.PathOf("by-output").c_str()));
    EXPECT_EQ(ReadBytes(folder_.PathOf("by-output.YXM")), ReadBytes(folder_.PathOf("twice.YXM")));

    // A method that is not stored has no file.
    std::string unstored = folder_.PathOf("unstored");
    EXPECT_FALSE(Method("Unstored")->GetStorage()->ExportToYxFile(unstored));
    EXPECT_FALSE(std::filesystem::exists(folder_.PathOf("unstored.YXM")));
}

TEST_P(MethodArchiveTest, ImportingATakenNameCountsUp)
{
    TComSmartPtr<CComMethod> method = Saved("Shared", Program());
    CVazTimePgmEventList original;
    method->GetTimePgmEventList(original);
    std::string path = folder_.PathOf("shared");
    ASSERT_TRUE(method->GetStorage()->ExportToYxFile(path));
    const std::string projectKey = Column("SELECT MIN(nIdProject) FROM tblProject").at(0);
    for (int round = 1; round <= 2; ++round) {
        std::string file = folder_.PathOf("shared.txt"); // the extension is replaced
        ASSERT_TRUE(Method("Importer")->GetStorage()->ImportFromYxFile(file, std::stol(projectKey)));
        EXPECT_EQ(file, folder_.PathOf("shared.YXM"));
    }
    for (const char* name : {"Import(1) of Shared", "Import(2) of Shared"}) {
        SCOPED_TRACE(name);
        TComSmartPtr<CComMethod> imported = Method(name);
        ASSERT_EQ(imported->GetStorage()->Load(connection_), 0);
        CVazTimePgmEventList list;
        imported->GetTimePgmEventList(list);
        EXPECT_EQ(Describe(list), Describe(original));
        EXPECT_EQ(Column("SELECT nIdfProjectCreated, ObAttrFlags FROM tblObHeader WHERE strObName = '" +
                         std::string(name) + "'"),
                  std::vector<std::string>{projectKey + "|0"});
    }
}

TEST_P(MethodArchiveTest, ImportingIntoASecondDatabaseRenamesATakenNameThere)
{
    TComSmartPtr<CComMethod> method = Saved("Travels", Program());
    std::string path = folder_.PathOf("travels");
    ASSERT_TRUE(method->GetStorage()->ExportToYxFile(path));

    storecoretest::NamedMainDatabase second;
    second.Make(OnPostgres(), storecoretest::TestStem() + "-second");
    ASSERT_FALSE(HasFatalFailure());
    int secondId = 0;
    DbConnection* other = CStorekeeper().OpenDatabase(2, second.Name().c_str(), secondId, second.IsDsn());
    ASSERT_NE(other, nullptr);
    TComSmartPtr<CComMethod> resident = NewComMethod();
    resident->SetObjectID(CMethodID("Travels", secondId));
    resident->SetTimePgmEventList(Program());
    ASSERT_EQ(resident->GetStorage()->Save(other), 0);

    TComSmartPtr<CComMethod> importer = NewComMethod();
    importer->SetObjectID(CMethodID("Importer", secondId));
    for (int round = 1; round <= 2; ++round) {
        std::string file = path;
        ASSERT_TRUE(importer->GetStorage()->ImportFromYxFile(file, 0));
    }
    std::vector<std::string> names;
    {
        CDbLock lock(other);
        names = dbtest::Rows(*other, "SELECT strObName FROM tblObHeader WHERE nIdfCOM_Type = 3001 ORDER BY strObName");
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "Import(1) of Travels"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Import(2) of Travels"), names.end());
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblObHeader WHERE strObName LIKE 'Import%'"), std::vector<std::string>{"0"});
    CStorekeeper().CloseDatabase(secondId, 0, 0);
}

TEST_P(MethodArchiveTest, AnArchiveWithTakenNamesRenamesAgainstTheList)
{
    TComSmartPtr<CComMethod> method = Saved("Plate method", Program());
    CMemArchive archive(0);
    {
        CDbLock lock(connection_);
        ASSERT_TRUE(ArchiveMethod(*connection_, archive, method->GetStorage()->GetLastKey()));
    }
    CObSeqIDList taken;
    taken.AddTail(new CMethodID("Plate method"));
    for (const char* expected : {"Plate method(1)", "Plate method(2)"}) {
        CMemArchive reading(1);
        reading.SetData(archive.GetDataPtr(), archive.GetDataSize());
        LONG key = 0;
        ASSERT_TRUE(RestoreMethod(*connection_, reading, key, 0, &taken));
        EXPECT_EQ(Column("SELECT strObName FROM tblObHeader WHERE nIdObHeader = " + std::to_string(key)),
                  std::vector<std::string>{expected});
    }
    EXPECT_EQ(taken.GetCount(), 3);
}

TEST_P(MethodArchiveTest, ADefaultMethodsFileChangesNothing)
{
    TComSmartPtr<CComMethod> ours = Saved("DefaultShutdownMethod", Program());
    std::string path = folder_.PathOf("default");
    ASSERT_TRUE(ours->GetStorage()->ExportToYxFile(path));
    const std::string headers = Count("tblObHeader");
    const std::string events = Count("tblTimePgmEvent");
    CMemArchive archive(1);
    const std::string bytes = ReadBytes(path).substr(4);
    archive.SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    LONG key = -1;
    ASSERT_TRUE(RestoreMethod(*connection_, archive, key, 0, nullptr));
    EXPECT_EQ(key, ours->GetStorage()->GetLastKey());
    EXPECT_EQ(Count("tblObHeader"), headers);
    EXPECT_EQ(Count("tblTimePgmEvent"), events);

    // In a database without its own default method the key is 0.
    {
        CDbLock lock(connection_);
        dbtest::Rows(*connection_, "UPDATE tblObHeader SET strObName = 'Renamed' WHERE nIdObHeader = " +
                                       std::to_string(key));
    }
    CMemArchive again(1);
    again.SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    ASSERT_TRUE(RestoreMethod(*connection_, again, key, 0, nullptr));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Count("tblObHeader"), headers);
}

TEST_P(MethodArchiveTest, ATruncatedOrForeignFileLeavesNothingBehind)
{
    TComSmartPtr<CComMethod> method = Saved("Cut", Program());
    std::string path = folder_.PathOf("cut");
    ASSERT_TRUE(method->GetStorage()->ExportToYxFile(path));
    const std::string bytes = ReadBytes(path);
    const std::string headers = Count("tblObHeader");
    const std::string methods = Count("tblMethod");
    const std::string events = Count("tblTimePgmEvent");
    for (std::size_t length : {std::size_t{4}, std::size_t{20}, bytes.size() / 2, bytes.size() - 30, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        const std::string cut = folder_.PathOf("short.YXM");
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, length);
        std::string file = cut;
        EXPECT_FALSE(Method("Importer")->GetStorage()->ImportFromYxFile(file, 0));
        EXPECT_EQ(Count("tblObHeader"), headers);
        EXPECT_EQ(Count("tblMethod"), methods);
        EXPECT_EQ(Count("tblTimePgmEvent"), events);
    }
    std::string foreign = folder_.PathOf("foreign.YXM");
    std::ofstream(foreign, std::ios::binary) << Long(3002) << bytes.substr(4);
    EXPECT_FALSE(Method("Importer")->GetStorage()->ImportFromYxFile(foreign, 0));
    std::string missing = folder_.PathOf("missing.YXM");
    EXPECT_FALSE(Method("Importer")->GetStorage()->ImportFromYxFile(missing, 0));
    EXPECT_EQ(Count("tblObHeader"), headers);
}

ON_EACH_ENGINE(MethodArchiveTest);

} // namespace

namespace {

std::string CorpusFile(const std::string& name)
{
    return std::string(VAZ_TESTDATA_DIR) + "/../tools/fuzz/corpus/" + name;
}

// The archive is read whole without a database: the fuzz target's seed is such an archive.
TEST(MethodArchiveReader, ReadsTheSeedArchiveWithoutADatabase)
{
    DbConnection offline("DRIVER={No Such Driver}", 1, 0);
    const std::string bytes = ReadBytes(CorpusFile("method_archive_fuzz/run.archive"));
    ASSERT_FALSE(bytes.empty());
    CMemArchive archive(1);
    archive.SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    std::int32_t format = 0;
    archive >> format;
    EXPECT_EQ(format, 1);
    MethodArchiveContent content;
    ReadMethodArchive(offline, archive, content);
    EXPECT_STREQ(content.header->GetstrObName(), "Run 36cm");
    ASSERT_EQ(content.events.size(), 5u);
    EXPECT_EQ(content.events[1].Event, 15);
    EXPECT_EQ(content.events[3].nListOrder, 30);
    EXPECT_STREQ(content.events[3].strSubclassData, "2 m_dValue=2.000000 m_bCollectData=1");

    // Cut anywhere, it throws instead of reading past its end.
    for (std::size_t length = 4; length < bytes.size(); length += 37) {
        CMemArchive cut(1);
        cut.SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(length));
        cut >> format;
        MethodArchiveContent partial;
        EXPECT_THROW(ReadMethodArchive(offline, cut, partial), platform::ArchiveException) << length;
    }
}

} // namespace
