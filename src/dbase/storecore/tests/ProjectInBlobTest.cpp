#include "dbase/storecore/ProjectInBlob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "TestMethodStorage.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"

namespace {

using persisttest::MethodPtr;
using persisttest::NewMethod;

class ProjectInBlobTest : public storecoretest::MainDatabaseTest {
protected:
    void SetUp() override
    {
        storecoretest::MainDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        method_ = NewMethod("Moved", databaseId_, {{1, 2.0, "x"}});
        method_->SetProjectID(CProjectID("Default"));
        ASSERT_EQ(method_->Storage().Save(connection_), 1);
        key_ = method_->Storage().lastKey;
        CDbObjectMgr catalogue(connection_);
        ASSERT_EQ(catalogue.CreateNewProject("Imports"), "Imports");
        project_ = catalogue.GetProjectID("Imports");
        ASSERT_NE(project_, 0);
    }

    std::vector<unsigned char> Blob(LONG key)
    {
        CDbLock lock(connection_);
        ObHeader header(*connection_);
        if (header.GetRow(key) != DBERR_SUCCESS)
            return {};
        std::vector<unsigned char> blob(static_cast<std::size_t>(std::max(header.GetblobNonKeyDataLength(), 0)));
        if (!blob.empty())
            header.GetblobNonKeyData(blob.data());
        return blob;
    }

    void SetBlob(LONG key, const std::vector<unsigned char>& bytes)
    {
        CDbLock lock(connection_);
        ObHeader header(*connection_);
        ASSERT_EQ(header.GetRow(key), DBERR_SUCCESS);
        ASSERT_EQ(header.SetblobNonKeyData(bytes.data(), static_cast<std::int32_t>(bytes.size())), DBERR_SUCCESS);
        ASSERT_EQ(header.UpdateRow(), DBERR_SUCCESS);
    }

    MethodPtr method_;
    LONG key_ = 0;
    LONG project_ = 0;
};

TEST_P(ProjectInBlobTest, RewritesTheLastEditProjectOfTheStoredHeader)
{
    CObjHeader work;
    SetProjectInBlob(connection_, work, key_, project_);
    ASSERT_NE(work.GetObjInfoPtr(), nullptr);
    EXPECT_EQ(work.GetObjInfoPtr()->GetEditRecord().GetProjectName(), "Imports");
    EXPECT_EQ(work.GetObjInfoPtr()->GetCreateRecord().GetProjectName(), "Default");

    MethodPtr reloaded = NewMethod("Moved", databaseId_, {});
    ASSERT_EQ(reloaded->Storage().Load(connection_), 1);
    CProjectID lastEdit;
    reloaded->GetProjectID(lastEdit);
    EXPECT_EQ(lastEdit.GetObName(), "Imports");
    EXPECT_EQ(reloaded->events, method_->events);
}

TEST_P(ProjectInBlobTest, DoesNothingWithoutHeaderRowProjectRowOrBlob)
{
    const std::vector<unsigned char> before = Blob(key_);
    ASSERT_FALSE(before.empty());
    CObjHeader work;
    SetProjectInBlob(connection_, work, key_ + 1000, project_);
    SetProjectInBlob(connection_, work, key_, project_ + 1000);
    SetProjectInBlob(nullptr, work, key_, project_);
    EXPECT_EQ(Blob(key_), before);
    EXPECT_EQ(work.GetObjInfoPtr() == nullptr || work.GetObjInfoPtr()->GetEditRecord().GetProjectName().empty(), true);

    {
        CDbLock lock(connection_);
        ASSERT_TRUE(dbtest::RunSql(*connection_, "UPDATE tblObHeader SET blobNonKeyData = NULL WHERE nIdObHeader = " +
                                                     std::to_string(key_)));
    }
    SetProjectInBlob(connection_, work, key_, project_);
    EXPECT_TRUE(Blob(key_).empty());
}

TEST_P(ProjectInBlobTest, ABlobThatIsNoHeaderRaisesAndStaysAsItWas)
{
    const std::vector<unsigned char> garbage = {0xE1, 0x2E, 0x00, 0x00, 0x01}; // header version, then too short
    SetBlob(key_, garbage);
    CObjHeader work;
    EXPECT_THROW(SetProjectInBlob(connection_, work, key_, project_), platform::ArchiveException);
    EXPECT_EQ(Blob(key_), garbage);
}

ON_EACH_ENGINE(ProjectInBlobTest);

} // namespace
