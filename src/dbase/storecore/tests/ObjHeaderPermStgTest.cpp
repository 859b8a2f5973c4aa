// Saving and loading object headers in their tblObHeader rows, on each engine.
#include "dbase/storecore/ObjHeaderPermStg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/Time32.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"

namespace {

using platform::Time32;

class ObjHeaderPermStgTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    // A new header row with the row's own columns set; its key.
    LONG AddRow(const char* barcode = "", const char* subjectId = "", std::int32_t flags = 0)
    {
        CDbLock lock(connection_.get());
        ObHeader row(*connection_);
        const std::int32_t key = row.NcAutonumbernIdObHeader();
        EXPECT_NE(key, 0);
        EXPECT_EQ(row.GetRow(key), DBERR_SUCCESS);
        row.SetstrObName(("Object " + std::to_string(key)).c_str());
        row.SetnIdfCOM_Type(3001);
        row.SetstrBarcode(barcode);
        row.SetstrSubjectID(subjectId);
        row.SetObAttrFlags(flags);
        EXPECT_EQ(row.UpdateRow(), DBERR_SUCCESS);
        return key;
    }

    ObHeader ReadRow(LONG key)
    {
        ObHeader row(*connection_);
        EXPECT_EQ(row.GetRow(key), DBERR_SUCCESS);
        return row;
    }

    std::vector<unsigned char> BlobOf(LONG key)
    {
        ObHeader row = ReadRow(key);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max(0, row.GetblobNonKeyDataLength())));
        if (!bytes.empty()) {
            EXPECT_EQ(row.GetblobNonKeyData(bytes.data()), DBERR_SUCCESS);
        }
        return bytes;
    }

    void PutBlob(LONG key, const std::vector<unsigned char>& bytes)
    {
        ObHeader row = ReadRow(key);
        ASSERT_EQ(row.SetblobNonKeyData(bytes.data(), static_cast<std::int32_t>(bytes.size())), DBERR_SUCCESS);
        ASSERT_EQ(row.UpdateRow(), DBERR_SUCCESS);
    }

    int Save(CObjHeader& header, LONG key, int newObject = 0)
    {
        CDbLock lock(connection_.get());
        CObjHeaderPermStg storage;
        return storage.SetHeader(&header).SetRecordID(key).SetNewObject(newObject).Save(connection_.get());
    }

    int Load(CObjHeader& header, LONG key)
    {
        CDbLock lock(connection_.get());
        CObjHeaderPermStg storage;
        return storage.SetHeader(&header).SetRecordID(key).Load(connection_.get());
    }
};

std::vector<unsigned char> ArchiveOf(CObjHeader& header)
{
    CMemArchive archive(0);
    header.Serialize(archive);
    return std::vector<unsigned char>(archive.GetDataPtr(), archive.GetDataPtr() + archive.GetDataSize());
}

Time32 Local(int year, int month, int day, int hour, int minute, int second)
{
    return *Time32::FromLocal(year, month, day, hour, minute, second);
}

void ExpectStamp(const tagTIMESTAMP_STRUCT& stamp, Time32 time)
{
    EXPECT_EQ(stamp.year, time.GetYear());
    EXPECT_EQ(stamp.month, time.GetMonth());
    EXPECT_EQ(stamp.day, time.GetDay());
    EXPECT_EQ(stamp.hour, time.GetHour());
    EXPECT_EQ(stamp.minute, time.GetMinute());
    EXPECT_EQ(stamp.second, time.GetSecond());
    EXPECT_EQ(stamp.fraction, 0u);
}

CObjHeader MadeHeader()
{
    CObjHeader header;
    const Time32 created = Local(2019, 5, 6, 7, 8, 9);
    header.SetCreateValues("Hemoglobin", "VAZ-7", &created);
    const Time32 edited = Local(2020, 11, 12, 13, 14, 15);
    header.SetEditValues("Hemoglobin", nullptr, &edited);
    header.GetObjInfoPtr()->SetNote("Capillary array replaced");
    header.SetHeaderWord(42);
    return header;
}

TEST_P(ObjHeaderPermStgTest, SaveWritesTheHeadersArchiveAndLoadReadsItBack)
{
    const LONG key = AddRow("BC-0042", "SUBJ-9", 0);
    CObjHeader saved = MadeHeader();
    ASSERT_EQ(Save(saved, key), 1);
    EXPECT_EQ(BlobOf(key), ArchiveOf(saved));

    CObjHeader loaded;
    loaded.SetBarcode("stale");
    ASSERT_EQ(Load(loaded, key), 1);
    EXPECT_EQ(ArchiveOf(loaded), ArchiveOf(saved));
    EXPECT_EQ(loaded.GetObjInfoPtr()->GetNote(), "Capillary array replaced");
    EXPECT_EQ(loaded.GetBarcode(), "BC-0042");
    EXPECT_EQ(loaded.GetSubjectID(), "SUBJ-9");
}

TEST_P(ObjHeaderPermStgTest, SaveStampsTheCurrentTimeInEvenSeconds)
{
    const LONG key = AddRow();
    CObjHeader header = MadeHeader();
    const Time32 createdBefore = header.GetObjInfoPtr()->GetCreateRecord().GetTime();
    const Time32 before = Time32::GetCurrentTime();
    ASSERT_EQ(Save(header, key), 1);
    const Time32 after = Time32::GetCurrentTime();

    const Time32 edited = header.GetObjInfoPtr()->GetEditRecord().GetTime();
    EXPECT_GE(edited.GetTime(), before.GetTime() - 1);
    EXPECT_LE(edited.GetTime(), after.GetTime());
    EXPECT_EQ(edited.GetSecond() % 2, 0);
    const tagTIMESTAMP_STRUCT stored = ReadRow(key).GetdateLastEdit();
    EXPECT_EQ(stored.second % 2, 0);
    ExpectStamp(stored, edited);
    // Not a new object: the creation time stays.
    EXPECT_EQ(header.GetObjInfoPtr()->GetCreateRecord().GetTime(), createdBefore);
}

TEST_P(ObjHeaderPermStgTest, ANewObjectGetsTheSameTimeAsItsCreationTime)
{
    const LONG key = AddRow();
    CObjHeader header = MadeHeader();
    ASSERT_EQ(Save(header, key, 1), 1);
    const CObjInfo& info = *header.GetObjInfoPtr();
    EXPECT_EQ(info.GetCreateRecord().GetTime(), info.GetEditRecord().GetTime());
    EXPECT_EQ(info.GetCreateRecord().GetTime().GetSecond() % 2, 0);
}

TEST_P(ObjHeaderPermStgTest, WhileTheNoChangeCounterIsRaisedTheEditTimeIsKept)
{
    const LONG key = AddRow();
    CObjHeader header = MadeHeader();
    const Time32 edited = header.GetObjInfoPtr()->GetEditRecord().GetTime(); // odd seconds (15)
    {
        CObjHeaderPermStg::NoChangeDate outer;
        CObjHeaderPermStg::NoChangeDate inner;
        EXPECT_EQ(CObjHeaderPermStg::GetNoChangeDate(), 2);
        const Time32 before = Time32::GetCurrentTime();
        ASSERT_EQ(Save(header, key, 1), 1);
        EXPECT_EQ(header.GetObjInfoPtr()->GetEditRecord().GetTime(), edited);
        ExpectStamp(ReadRow(key).GetdateLastEdit(), edited);
        // The creation time of a new object is still set.
        EXPECT_GE(header.GetObjInfoPtr()->GetCreateRecord().GetTime().GetTime(), before.GetTime() - 1);
    }
    EXPECT_EQ(CObjHeaderPermStg::GetNoChangeDate(), 0);
    ASSERT_EQ(Save(header, key), 1);
    EXPECT_NE(header.GetObjInfoPtr()->GetEditRecord().GetTime(), edited);
}

TEST_P(ObjHeaderPermStgTest, SaveClearsTheCatalogueFlagsAndLoadTakesTheStoredFlags)
{
    struct Case {
        DWORD headerFlags;
        std::int32_t stored;
    };
    for (const Case& c : {Case{7, 0}, Case{15, 8}, Case{8, 8}, Case{0x1000005, 0x1000000}}) {
        SCOPED_TRACE(c.headerFlags);
        const LONG key = AddRow("", "", 4);
        CObjHeader header = MadeHeader();
        header.SetAttrFlags(c.headerFlags);
        ASSERT_EQ(Save(header, key), 1);
        EXPECT_EQ(header.GetAttrFlags(), c.headerFlags);
        EXPECT_EQ(ReadRow(key).GetObAttrFlags(), c.stored);
        CObjHeader loaded;
        loaded.SetAttrFlags(0xFF);
        ASSERT_EQ(Load(loaded, key), 1);
        EXPECT_EQ(loaded.GetAttrFlags(), static_cast<DWORD>(c.stored));
    }
}

TEST_P(ObjHeaderPermStgTest, AnEmptyBlobLoadsAsSuccessAndLeavesTheHeaderAsItWas)
{
    const LONG key = AddRow("BC-row", "SUBJ-row", 8);
    CObjHeader header = MadeHeader();
    header.SetBarcode("BC-mine");
    header.SetSubjectID("SUBJ-mine");
    header.SetAttrFlags(2);
    const std::vector<unsigned char> before = ArchiveOf(header);
    ASSERT_EQ(Load(header, key), 1);
    EXPECT_EQ(header.GetBarcode(), "BC-mine");
    EXPECT_EQ(header.GetSubjectID(), "SUBJ-mine");
    EXPECT_EQ(header.GetAttrFlags(), 2u);
    EXPECT_EQ(ArchiveOf(header), before);
}

TEST_P(ObjHeaderPermStgTest, ADamagedBlobFailsButStillRefreshesTheRowsOwnColumns)
{
    const LONG key = AddRow("BC-row", "SUBJ-row", 9);
    for (const std::vector<unsigned char>& damaged :
         {std::vector<unsigned char>{0xE1, 0x2E}, std::vector<unsigned char>{0x01, 0x02, 0x03, 0x04, 0x05}}) {
        PutBlob(key, damaged);
        CObjHeader header = MadeHeader();
        EXPECT_EQ(Load(header, key), 0);
        EXPECT_EQ(header.GetBarcode(), "BC-row");
        EXPECT_EQ(header.GetSubjectID(), "SUBJ-row");
        EXPECT_EQ(header.GetAttrFlags(), 9u);
    }
}

TEST_P(ObjHeaderPermStgTest, NothingHappensWithoutHeaderRecordConnectionOrRow)
{
    const LONG key = AddRow("BC-row");
    CObjHeader header = MadeHeader();
    const std::vector<unsigned char> before = ArchiveOf(header);
    CObjHeaderPermStg storage;
    EXPECT_EQ(storage.SetRecordID(key).Save(connection_.get()), 0);
    EXPECT_EQ(storage.Load(connection_.get()), 0);
    storage.SetHeader(&header).SetRecordID(0);
    EXPECT_EQ(storage.Save(connection_.get()), 0);
    EXPECT_EQ(storage.Load(connection_.get()), 0);
    storage.SetRecordID(key);
    EXPECT_EQ(storage.Save(nullptr), 0);
    EXPECT_EQ(storage.Load(nullptr), 0);
    storage.SetRecordID(key + 1000);
    EXPECT_EQ(storage.Save(connection_.get()), 0);
    EXPECT_EQ(storage.Load(connection_.get()), 0);
    EXPECT_EQ(ArchiveOf(header), before);
    EXPECT_TRUE(BlobOf(key).empty());
    EXPECT_EQ(header.GetBarcode(), "");
}

TEST(ObjHeaderPermStgSetters, ChainAndReset)
{
    CObjHeader header;
    CObjHeaderPermStg storage;
    EXPECT_EQ(storage.GetHeader(), nullptr);
    EXPECT_EQ(&storage.SetHeader(&header).SetRecordID(17).SetNewObject(1), &storage);
    EXPECT_EQ(storage.GetHeader(), &header);
    EXPECT_EQ(storage.GetRecordID(), 17);
    EXPECT_EQ(storage.GetNewObject(), 1);
    storage.Reset();
    EXPECT_EQ(storage.GetHeader(), nullptr);
    EXPECT_EQ(storage.GetRecordID(), 0);
    EXPECT_EQ(storage.GetNewObject(), 0);
}

ON_EACH_ENGINE(ObjHeaderPermStgTest);

} // namespace
