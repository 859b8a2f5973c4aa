// Reference templates as values, in the main database (header, tblTemplates row and the
// template's ".asq" file) and in the laboratory database (TemplateInfo rows), on each engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dbase/genstore/TemplateInfo.h"
#include "dbase/genstore/tests/LabDatabase.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/tablestore/Templates.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/vozivivo/ComSeqTemplate.h"
#include "sequencing/vozivivo/ImpGenstoreSeqTemplate.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/TComObject.h"

namespace {

CSeqTemplate Value(const std::string& sequence, const std::string& source, const std::string& comment)
{
    CSeqTemplate value;
    value.strSequence = sequence;
    value.strSource = source;
    value.dPercentGC = CSeqTemplate::ComputePercentGC(sequence);
    value.strComment = comment;
    return value;
}

TEST(SeqTemplate, ArchiveFormsAndEquality)
{
    const CSeqTemplate stored = Value("ACGTTG", "pUC18 stock", "two\nlines");
    CMemArchive out(0);
    CSeqTemplate copy = stored;
    copy.Serialize(out);
    std::vector<BYTE> bytes;
    out.GetData(bytes);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 2);
    CMemArchive in(1);
    in.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    CSeqTemplate back;
    back.Serialize(in);
    EXPECT_EQ(back.strSequence, stored.strSequence);
    EXPECT_EQ(back.strSource, stored.strSource);
    EXPECT_DOUBLE_EQ(back.dPercentGC, 50.0);
    EXPECT_EQ(back.strComment, stored.strComment);

    // Version 1 has no comment.
    const BYTE version1[] = {1, 0, 0, 0, 2, 'A', 'C', 1, 'x', 0, 0, 0, 0, 0, 0, 0, 0};
    CMemArchive old(1);
    old.SetData(version1, sizeof version1);
    back.Serialize(old);
    EXPECT_EQ(back.strSequence, "AC");
    EXPECT_TRUE(back.strComment.empty());
    // A cut archive raises.
    CMemArchive cut(1);
    cut.SetData(bytes.data(), 6);
    EXPECT_THROW(back.Serialize(cut), platform::ArchiveException);

    EXPECT_TRUE(Value("ACGT", "s", "one") == Value("ACGT", "s", "other"));
    EXPECT_TRUE(Value("acgt", "s", "") != Value("ACGT", "s", ""));
    const std::pair<const char*, double> cases[] = {{"", 0.0}, {"gc", 100.0}, {"AT", 0.0}, {"GN", 50.0},
                                                    {"ACGT", 50.0}, {"GC  ", 50.0}};
    for (const auto& [text, percent] : cases) {
        EXPECT_DOUBLE_EQ(CSeqTemplate::ComputePercentGC(text), percent) << text;
    }
}

class MainDatabaseTemplateTest : public storecoretest::MainDatabaseTest {
protected:
    SeqTemplatePtr Saved(const std::string& name, const CSeqTemplate& value)
    {
        SeqTemplatePtr object = NewSeqTemplate(name, databaseId_);
        object->SetSeqTemplate(value);
        EXPECT_EQ(object->Save(connection_), 0);
        return object;
    }
};

TEST_P(MainDatabaseTemplateTest, StoredFoundLoadedAndDeleted)
{
    const CSeqTemplate value = Value("ACGTACGGCC", "vector stock", "");
    SeqTemplatePtr saved = Saved("pUC18 ref", value);
    EXPECT_FALSE(saved->IsModified());
    EXPECT_TRUE(saved->IsLoaded());

    SeqTemplatePtr probe = NewSeqTemplate("pUC18 ref", databaseId_);
    EXPECT_EQ(probe->IsObjectPresent(nullptr), TRUE);
    const CTemplateID missing("no such template");
    EXPECT_EQ(probe->IsObjectPresent(&missing), FALSE);
    CObSeqIDList list;
    EXPECT_EQ(probe->ReadObjectIDList(list, nullptr), 0);
    const std::vector<std::string> names = storecoretest::Names(list);
    EXPECT_NE(std::find(names.begin(), names.end(), "pUC18 ref"), names.end());

    ASSERT_EQ(probe->Load(connection_), 0);
    CSeqTemplate loaded;
    probe->GetSeqTemplate(loaded);
    EXPECT_EQ(loaded.strSequence, value.strSequence);
    EXPECT_EQ(loaded.strSource, value.strSource);
    EXPECT_DOUBLE_EQ(loaded.dPercentGC, 70.0);
    // An empty comment comes back as the header's notes: a single blank by default.
    EXPECT_EQ(loaded.strComment, " ");

    // Saving again updates the one row.
    CSeqTemplate changed = loaded;
    changed.strSequence = "TTTT";
    changed.strComment = "edited";
    probe->SetSeqTemplate(changed);
    ASSERT_EQ(probe->Save(connection_), 0);
    SeqTemplatePtr again = NewSeqTemplate("pUC18 ref", databaseId_);
    ASSERT_EQ(again->Load(connection_), 0);
    again->GetSeqTemplate(loaded);
    EXPECT_EQ(loaded.strSequence, "TTTT");
    EXPECT_EQ(loaded.strComment, "edited");

    // Deleting the object removes its rows and its file.
    const LONG key = CDbObjectMgr(connection_).FindObject(CObSeqDbID(again->m_id), nullptr);
    ASSERT_NE(key, 0);
    EXPECT_EQ(CDbObjectMgr(connection_).DeleteObject(CObSeqDbID(again->m_id)), 1);
    Templates row(*connection_);
    EXPECT_NE(row.GetRow(key), DBERR_SUCCESS);
    EXPECT_EQ(probe->IsObjectPresent(nullptr), FALSE);
    EXPECT_EQ(NewSeqTemplate("pUC18 ref", databaseId_)->Load(connection_), CComSeqTemplate::LoadFailed);
}

TEST_P(MainDatabaseTemplateTest, EmptyBlobLoadsAndLeavesTheValue)
{
    SeqTemplatePtr saved = Saved("empty blob", Value("ACGT", "x", "c"));
    const LONG key = CDbObjectMgr(connection_).FindObject(CObSeqDbID(saved->m_id), nullptr);
    Templates row(*connection_);
    ASSERT_EQ(row.GetRow(key), DBERR_SUCCESS);
    ASSERT_EQ(row.SetblobTemplate(nullptr, 0), DBERR_SUCCESS);
    ASSERT_EQ(row.UpdateRow(), DBERR_SUCCESS);
    SeqTemplatePtr probe = NewSeqTemplate("empty blob", databaseId_);
    probe->SetSeqTemplate(Value("GGGG", "before", "kept"));
    ASSERT_EQ(probe->Load(connection_), 0);
    CSeqTemplate loaded;
    probe->GetSeqTemplate(loaded);
    EXPECT_EQ(loaded.strSequence, "GGGG");
}

TEST_P(MainDatabaseTemplateTest, NamesThatLeaveTheSeqFolderMakeNoFile)
{
    SeqTemplatePtr object = NewSeqTemplate("../escape", databaseId_);
    platform::File file;
    EXPECT_EQ(object->GetSeqFile(file, 1), FALSE);
    EXPECT_EQ(object->IsObjectPresent(nullptr), FALSE);
    std::string folder;
    ASSERT_TRUE(CComSeqTemplate::GetSeqDirectory(folder));
    std::filesystem::create_directories(std::filesystem::path(folder) / "folder.asq");
    SeqTemplatePtr listed = Saved("listed", Value("AC", "", ""));
    CObSeqIDList list;
    EXPECT_EQ(listed->ReadObjectIDList(list, nullptr), 0);
    const std::vector<std::string> names = storecoretest::Names(list);
    EXPECT_NE(std::find(names.begin(), names.end(), "listed"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "folder"), names.end());
}

TEST_P(MainDatabaseTemplateTest, CloneRefusesOtherObjects)
{
    SeqTemplatePtr first = NewSeqTemplate("a", databaseId_);
    TComSmartPtr<CBaseObject> none;
    EXPECT_EQ(first->CloneObject(none), CComSeqTemplate::CloneRefused);
    SeqTemplatePtr second = NewSeqTemplate("b", databaseId_);
    second->SetSeqTemplate(Value("ACGT", "src", ""));
    TComSmartPtr<CBaseObject> other(second.Get());
    EXPECT_EQ(first->CloneObject(other), 0);
    EXPECT_EQ(first->m_id.GetObName(), "b");
    CSeqTemplate value;
    first->GetSeqTemplate(value);
    EXPECT_EQ(value.strSequence, "ACGT");
}

ON_EACH_ENGINE(MainDatabaseTemplateTest);

// The laboratory database: the template's id names it (database id modulo 1000 is 1).
class LabDatabaseTemplateTest : public labtest::LabDatabaseTest {
protected:
    static constexpr LONG LabDatabaseId = 1001;

    void SetUp() override
    {
        labtest::LabDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        TemplateInfo table(*connection_);
        ASSERT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS);
    }

    SeqTemplatePtr LabTemplate(const std::string& name)
    {
        SeqTemplatePtr object = NewSeqTemplate(name, LabDatabaseId);
        object->m_id.SetObToken(-1);
        return object;
    }

    int RowsNamed(const std::string& name)
    {
        TemplateInfo table(*connection_);
        table.ClearFilter();
        int rows = 0;
        for (DBERR read = table.GetSubsetRows(); read == DBERR_SUCCESS; read = table.GetNextRow()) {
            rows += name == table.GetTemplateID() ? 1 : 0;
        }
        return rows;
    }
};

TEST_P(LabDatabaseTemplateTest, StoredFoundAndLoaded)
{
    SeqTemplatePtr object = LabTemplate("M13 forward region");
    object->SetSeqTemplate(Value("ACGTNN", std::string(80, 's'), "lab comment"));
    ASSERT_EQ(object->GetGenstore()->Save(connection_.get()), 0);
    EXPECT_EQ(RowsNamed("M13 forward region"), 1);

    SeqTemplatePtr probe = LabTemplate("m13 FORWARD region");
    CImpGenstoreSeqTemplate* part = probe->GetGenstore();
    const LONG number = part->TemplateIDExists(connection_.get(), "m13 FORWARD region");
    ASSERT_GT(number, 0);
    probe->m_id.SetObToken(number);
    ASSERT_EQ(part->Load(connection_.get()), 0);
    CSeqTemplate loaded;
    probe->GetSeqTemplate(loaded);
    EXPECT_EQ(loaded.strSequence, "ACGTNN");
    EXPECT_EQ(loaded.strSource, std::string(50, 's'));
    EXPECT_NEAR(loaded.dPercentGC, 100.0 / 3.0, 1e-4);
    EXPECT_EQ(loaded.strComment, "lab comment");
    CObjInfo info;
    probe->GetObjHeader()->GetObjInfo(info);
    EXPECT_EQ(info.GetNote(), "lab comment");
    EXPECT_EQ(probe->IsObjectPresent(nullptr), TRUE);

    // Saved again under its name, the same row is updated.
    SeqTemplatePtr again = LabTemplate("M13 forward region");
    again->SetSeqTemplate(Value("TT", "", ""));
    ASSERT_EQ(again->GetGenstore()->Save(connection_.get()), 0);
    EXPECT_EQ(RowsNamed("M13 forward region"), 1);
    EXPECT_EQ(again->m_id.GetObToken(), number);

    CObSeqIDList list;
    EXPECT_EQ(again->GetGenstore()->ReadObjectIDList(list, nullptr), 0);
    EXPECT_EQ(storecoretest::Names(list), std::vector<std::string>{"M13 forward region"});
}

TEST_P(LabDatabaseTemplateTest, NamesKeepTwentyFourCharacters)
{
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    SeqTemplatePtr object = LabTemplate(longName);
    object->SetSeqTemplate(Value("AC", "", ""));
    ASSERT_EQ(object->GetGenstore()->Save(connection_.get()), 0);
    EXPECT_EQ(RowsNamed(longName.substr(0, 24)), 1);
    EXPECT_EQ(object->m_id.GetObToken(), 0);
    // The full name does not find the row again, so a second save adds another.
    SeqTemplatePtr second = LabTemplate(longName);
    second->SetSeqTemplate(Value("GG", "", ""));
    ASSERT_EQ(second->GetGenstore()->Save(connection_.get()), 0);
    EXPECT_EQ(RowsNamed(longName.substr(0, 24)), 2);
    // A name of exactly 24 characters is found again.
    SeqTemplatePtr exact = LabTemplate(longName.substr(0, 24));
    exact->SetSeqTemplate(Value("TT", "", ""));
    ASSERT_EQ(exact->GetGenstore()->Save(connection_.get()), 0);
    EXPECT_EQ(RowsNamed(longName.substr(0, 24)), 2);
}

TEST_P(LabDatabaseTemplateTest, MissingRowFailsTheLoad)
{
    SeqTemplatePtr object = LabTemplate("absent");
    object->m_id.SetObToken(4242);
    EXPECT_EQ(object->GetGenstore()->Load(connection_.get()), CImpGenstoreSeqTemplate::LoadFailed);
    EXPECT_EQ(object->GetGenstore()->TemplateIDExists(connection_.get(), "absent"), -1);
    EXPECT_EQ(object->GetGenstore()->TemplateIDExists(connection_.get(), ""), -1);
}

ON_EACH_ENGINE(LabDatabaseTemplateTest);

} // namespace
