#pragma once
// A main database (SQLite file) of test objects for the barcode search tests, made the
// process's default system and data database, so that the chooser's object manager and the
// search read it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace barcode_testing {

class BarCodeDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        connection_ = storecoretest::OpenDefaultMainDatabaseFile(storecoretest::TestStem(), id_);
        ASSERT_NE(connection_, nullptr);
    }

    void TearDown() override { CStorekeeper().CloseConnectionsForThisProcess(); }

    void Store(const char* name, LONG type, const char* barcode)
    {
        CDbObjectMgr manager(connection_);
        // Sample data is found by the field text of its identifier, every other type by none.
        manager.CreateHeader(name, type, barcode, nullptr,
                             type == 10001 ? CObSeqDbID::SampleDataSubclassText : nullptr);
        // A header made alone names its project only as the one it was created in; objects
        // that programs store also name it as the project of their last change, which is the
        // one searches go by.
        ASSERT_EQ(manager.SetProjectName(CObSeqID(name, 0, type, 0), "Default", 1), 1);
    }

    static std::vector<std::string> NamesOf(const CObSeqIDList& list)
    {
        std::vector<std::string> names;
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            names.push_back(list.GetNext(position)->GetObName());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    int id_ = 0;
    CDbBaseConnection* connection_ = nullptr;
};

} // namespace barcode_testing
