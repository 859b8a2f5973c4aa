#pragma once
// A main database of the test's own (SQLite) holding the objects the selection controls list,
// made default for the system and the data side of the process, and the application the
// controls need.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

class ObjectSelectDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        connection_ = storecoretest::OpenDefaultMainDatabaseFile("select_" + storecoretest::TestStem(), id_);
        ASSERT_NE(connection_, nullptr);
    }

    void TearDown() override { CStorekeeper().CloseConnectionsForThisProcess(); }

    // Stores an object header in the project (none: the default project).
    LONG Store(const char* name, LONG type, const char* project = nullptr, const char* barcode = nullptr)
    {
        CDbObjectMgr catalogue(connection_);
        const char* subclass = type == 10001 ? CObSeqDbID::SampleDataSubclassText : nullptr;
        const LONG key = catalogue.CreateHeader(name, type, barcode, nullptr, subclass);
        if (project != nullptr) {
            CObSeqID id;
            id.SetObName(name);
            id.SetObType(type);
            id.SetDatabaseID(id_);
            EXPECT_EQ(catalogue.SetProjectName(id, project, 1), 1);
        }
        return key;
    }

    static std::vector<std::string> Names(const CObSeqIDList& list)
    {
        std::vector<std::string> names;
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            const CObSeqID* id = list.GetNext(position);
            names.push_back(id != nullptr ? id->GetObName() : std::string("<null>"));
        }
        return names;
    }

    int id_ = 0;
    CDbBaseConnection* connection_ = nullptr;
};
