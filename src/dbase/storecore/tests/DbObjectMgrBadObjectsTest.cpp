// The damage scan on each engine: objects whose header is stored without the data rows their
// type needs are listed, complete objects and types without data rows never are.
#include "dbase/storecore/DbObjectMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "platform/base/Time32.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

class DbObjectMgrBadObjectsTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    // A header named "Scan <key>" with an attribute flag and a subclass text of its own.
    void Header(LONG key, LONG type)
    {
        Sql("INSERT INTO tblObHeader (nIdObHeader, bIsArchived, dateLastEdit, nIdfCOM_Type, nIdfProjectCreated, "
            "nIdfProjectLastEdit, ObAttrFlags, strBarcode, strObName, strSubclassData, strSubjectID) VALUES (" +
            std::to_string(key) + ", 0, '2004-05-06 07:08:09', " + std::to_string(type) +
            ", 1, 1, 4, 'code', 'Scan " + std::to_string(key) + "', 'sub " + std::to_string(key) + "', 'subject')");
    }

    // The scan's entries for the headers of these tests, as "name type".
    std::vector<std::string> ScannedNames(CObSeqIDList& list)
    {
        std::vector<std::string> names;
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            const CObSeqID* id = list.GetNext(position);
            if (id->GetObName().rfind("Scan ", 0) == 0)
                names.push_back(id->GetObName() + " " + std::to_string(id->GetObType()));
        }
        return names;
    }
};

TEST_P(DbObjectMgrBadObjectsTest, ObjectsMissingANeededRowAreListed)
{
    struct Case {
        LONG type;
        std::vector<std::string> rows; // {key} stands for the object's key
        bool damaged;
    } cases[] = {
        {1002, {}, true},
        {1002, {"INSERT INTO tblAnalysisParameters (nIdfObHeader) VALUES ({key})"}, false},
        {1007, {}, true},
        {1007, {"INSERT INTO tblTemplates (nIdfObHeader) VALUES ({key})"}, false},
        {3001, {"INSERT INTO tblMethod (nIdfObHeader) VALUES ({key})"}, true},
        {3001, {"INSERT INTO tblTimePgmEvent (nIdfMethod, nListOrder) VALUES ({key}, 0)"}, true},
        {3001,
         {"INSERT INTO tblMethod (nIdfObHeader) VALUES ({key})",
          "INSERT INTO tblTimePgmEvent (nIdfMethod, nListOrder) VALUES ({key}, 0)"},
         false},
        {10001,
         {"INSERT INTO tblOgramData (nIdfObHeader) VALUES ({key})",
          "INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (0, {key})",
          "INSERT INTO tblSampleData (nIdfObHeader) VALUES ({key})"},
         true},
        {10001,
         {"INSERT INTO tblOgramData (nIdfObHeader) VALUES ({key})",
          "INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (0, {key})",
          "INSERT INTO tblSampleData (nIdfObHeader) VALUES ({key})",
          "INSERT INTO tblTimePgmEvent1 (nIdfSampleData, nListOrder) VALUES ({key}, 0)"},
         false},
        {10002, {"INSERT INTO tblOgramData (nIdfObHeader) VALUES ({key})"}, true},
        {10002,
         {"INSERT INTO tblOgramData (nIdfObHeader) VALUES ({key})",
          "INSERT INTO tblSequenceResult (nIdfObHeader) VALUES ({key})"},
         false},
        {10006, {"INSERT INTO tblOgramData (nIdfObHeader) VALUES ({key})"}, true},
        {10006,
         {"INSERT INTO tblOgramData (nIdfObHeader) VALUES ({key})",
          "INSERT INTO tblDataSetDef (nCollectionOrder, nIdfObHeader) VALUES (0, {key})"},
         false},
        {11001, {}, true},
        {11001, {"INSERT INTO tblColorCalib (nIdfObHeader) VALUES ({key})"}, false},
        {11002, {}, true},
        {11002, {"INSERT INTO tblMobilityCalib (nIdfObHeader) VALUES ({key})"}, false},
        {14000, {}, true},
        {14000, {"INSERT INTO tblSampleTable (nIdfObHeader) VALUES ({key})"}, false},
        {14010, {}, true},
        {14010, {"INSERT INTO tblSampleTableResults (nIdfObHeader) VALUES ({key})"}, false},
        // Types whose rows the scan does not know are never damaged.
        {1010, {}, false},
        {15003, {}, false},
        {10008, {}, false},
    };
    std::vector<std::string> expected;
    LONG key = 8000;
    for (const Case& c : cases) {
        ++key;
        Header(key, c.type);
        for (std::string row : c.rows) {
            row.replace(row.find("{key}"), 5, std::to_string(key));
            Sql(row);
        }
        if (c.damaged)
            expected.push_back("Scan " + std::to_string(key) + " " + std::to_string(c.type));
    }

    CObSeqIDList list;
    list.AddTail(new CObSeqID("Listed before"));
    CDbObjectMgr catalogue(connection_.get());
    catalogue.GetBadObjectList(list);

    // The list was not emptied first.
    POSITION head = list.GetHeadPosition();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(list.GetNext(head)->GetObName(), "Listed before");
    std::vector<std::string> found = ScannedNames(list);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbObjectMgrBadObjectsTest, ADamagedObjectIsListedAsAPlainIdentifierOfItsHeader)
{
    Header(8101, 3001);
    CObSeqIDList list;
    CDbObjectMgr catalogue(connection_.get());
    catalogue.GetBadObjectList(list);

    const CObSeqID* listed = nullptr;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        if (id->GetObName() == "Scan 8101")
            listed = id;
    }
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->ObSeqType(), CObSeqID().ObSeqType());
    EXPECT_EQ(listed->GetObType(), 3001);
    EXPECT_EQ(listed->GetAttrFlags(), 4u);
    EXPECT_EQ(listed->GetDatabaseID(), connection_->DatabaseId());
    EXPECT_EQ(listed->GetTimeStamp(), platform::Time32(2004, 5, 6, 7, 8, 9));
    // Barcode and subject id are not part of what the scan reads.
    EXPECT_EQ(listed->GetObBarCode(), "");
    EXPECT_EQ(listed->GetObSubjectID(), "");
}

ON_EACH_ENGINE(DbObjectMgrBadObjectsTest);

} // namespace
