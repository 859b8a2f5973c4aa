#pragma once
// The stored objects the batch selection tests choose from: a system database with sample plates
// (in two projects) and methods, and a data database with sample data, each a SQLite main
// database of the newest schema registered as the process's default of its kind. The program
// profile is a file of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/Storekeeper.h"
#include "inc/ApplicationProfile.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace objectselecttest {

inline std::vector<std::string> Names(const CObSeqIDList& list)
{
    std::vector<std::string> names;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        names.push_back(list.GetNext(position)->GetObName());
    return names;
}

class StoredObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string stem = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(stem.begin(), stem.end(), '/', '_');
        ApplicationProfile::SetPath(stem + "_profile.ini");
        const std::string sysPath = storecoretest::CreateMainDatabaseFile(stem + "_sys");
        const std::string dataPath = storecoretest::CreateMainDatabaseFile(stem + "_data");
        ASSERT_FALSE(sysPath.empty());
        ASSERT_FALSE(dataPath.empty());
        CStorekeeper keeper;
        sys_ = keeper.OpenDatabase(2, sysPath.c_str(), sysId_, 0);
        data_ = keeper.OpenDatabase(2, dataPath.c_str(), dataId_, 0);
        ASSERT_NE(sys_, nullptr);
        ASSERT_NE(data_, nullptr);
        keeper.SetDefaultDatabaseID(sysId_, 0);
        keeper.SetDefaultDatabaseID(dataId_, 1);

        Store(sys_, "Plate A", OBTYPE_SAMPLE_TABLE, "BC-100", "2024-03-01 10:00:00", "Alpha");
        Store(sys_, "Plate B", OBTYPE_SAMPLE_TABLE, "BC-200", "2024-03-05 23:00:00", nullptr);
        Store(sys_, "Plate C", OBTYPE_SAMPLE_TABLE, "BC-201", "2024-03-06 00:30:00", "Alpha");
        Store(sys_, "Method 1", OBTYPE_METHOD, nullptr, "2024-02-01 08:00:00", nullptr);
        Store(sys_, "Method 2", OBTYPE_METHOD, nullptr, "2024-02-02 08:00:00", nullptr);
        // Sample data on the system side must never be offered: the data side is read.
        Store(sys_, "Stray Sample", OBTYPE_SAMPLE_DATA, nullptr, "2024-03-02 09:00:00", nullptr);
        Store(data_, "Sample 1", OBTYPE_SAMPLE_DATA, "S-1", "2024-03-02 09:00:00", nullptr);
        Store(data_, "Sample 2", OBTYPE_SAMPLE_DATA, "S-2", "2024-03-03 09:00:00", nullptr);
        Store(data_, "Sample 3", OBTYPE_SAMPLE_DATA, "S-3", "2024-03-04 09:00:00", nullptr);
    }

    void TearDown() override { CStorekeeper().CloseConnectionsForThisProcess(); }

    // A header of the type, last edited at the local time given, in the project (null: Default).
    void Store(CDbBaseConnection* connection, const char* name, LONG type, const char* barcode, const char* edited,
               const char* project)
    {
        CDbObjectMgr manager(connection);
        ASSERT_NE(manager.CreateHeader(name, type, barcode, nullptr, nullptr), 0) << name;
        if (project != nullptr) {
            CObSeqID id(name);
            id.SetObType(type);
            id.SetDatabaseID(connection->DatabaseId());
            ASSERT_EQ(manager.SetProjectName(id, project, 1), 1) << name;
        }
        CDbLock lock(connection);
        ASSERT_TRUE(dbtest::RunSql(*connection, std::string("UPDATE tblObHeader SET dateLastEdit = '") + edited +
                                                    "' WHERE strObName = '" + name + "'"));
    }

    int sysId_ = 0;
    int dataId_ = 0;
    CDbBaseConnection* sys_ = nullptr;
    CDbBaseConnection* data_ = nullptr;
};

} // namespace objectselecttest
