// Stored selection lists: the set names, storing a list by name and loading it again through the
// two dialogs, the file layout of ObjectLists.ini and its older forms, the copy from the system
// profile when the file is made, and a damaged file that is reported and left as it is.
#include "dbase/storecore/widgets/SelectionListStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "BarCodeTestObjects.h"
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/widgets/SelectionListLoadDlg.h"
#include "dbase/storecore/widgets/SelectionListSaveDlg.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"

namespace {

namespace fs = std::filesystem;
using platform::testing_support::WhenModal;
using Names = std::vector<std::string>;

constexpr const char* Caption = "Batch Analysis Selection";
constexpr const char* IndexSection = "SELECTION_LIST::BATCH_ANALYSIS_SELECTION";

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

CObSeqIDList IdsOfType(LONG type, std::initializer_list<const char*> names)
{
    CObSeqIDList list;
    for (const char* name : names) {
        list.AddTail(new CObSeqID(name, 0, type, 0));
    }
    return list;
}

class SelectionListStoreTest : public barcode_testing::BarCodeDatabaseTest {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        BarCodeDatabaseTest::SetUp();
        folder_ = platform::WritableRoot() / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder_);
        profile_ = folder_ / "vaz.ini";
        file_ = folder_ / "ObjectLists.ini";
    }

    CSelectionListStore MakeStore() const { return CSelectionListStore(folder_, profile_); }

    // Saves through the dialog, typing `name` and pressing "&Save List".
    static int SaveAs(CSelectionListStore& store, const CObSeqIDList& list, LONG type, const std::string& name,
                      CObSeqID& listName)
    {
        WhenModal<CSelectionListSaveDlg> type_([&](CSelectionListSaveDlg& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("4224.edit");
            edit->clear();
            QTest::keyClicks(edit, QString::fromStdString(name));
            QTest::mouseClick(dialog.findChild<QPushButton*>("4225"), Qt::LeftButton);
        });
        return store.SaveList(nullptr, Caption, list, nullptr, type, listName);
    }

    fs::path folder_;
    fs::path profile_;
    fs::path file_;
};

TEST(SelectionListSetNameTest, CaptionsBecomeSetNames)
{
    const std::vector<std::pair<const char*, std::string>> cases{
        {"Batch Analysis Selection", "BATCH_ANALYSIS_SELECTION"},
        {"Batch Alignment Selection", "BATCH_ALIGNMENT_SELECTION"},
        {"batch_analysis selection", "BATCH_ANALYSIS_SELECTION"},
        {"", "DEFAULT"},
        {nullptr, "DEFAULT"},
    };
    for (const auto& [caption, set] : cases) {
        std::string name;
        CSelectionListStore::MakeSetName(caption, name);
        EXPECT_EQ(name, set) << (caption != nullptr ? caption : "(null)");
    }
}

TEST_F(SelectionListStoreTest, AListOfStoredObjectsIsSavedByNameAndLoadedAgain)
{
    Store("Sample 2", 10001, "B2");
    Store("Sample 1", 10001, "B1");
    Store("Sample 3", 10001, "B3");
    CObSeqIDList objects;
    CDbBaseObjectMgr().GetSelectionList(10001, objects, nullptr);
    ASSERT_EQ(objects.GetCount(), 3);

    CSelectionListStore store = MakeStore();
    CProjectID listName("");
    listName.SetObName("");
    EXPECT_EQ(SaveAs(store, objects, 10001, "Overnight run", listName), IDOK);
    EXPECT_EQ(listName.GetObName(), "Overnight run");
    EXPECT_EQ(store.CountLists(Caption), 1);
    EXPECT_EQ(store.CountLists("BATCH ANALYSIS selection"), 1);
    EXPECT_EQ(store.CountLists("Batch Alignment Selection"), 0);

    const platform::ProfileFile file(file_);
    EXPECT_EQ(file.ReadString(IndexSection, "NUMBER_ENTRIES", ""), "1");
    EXPECT_EQ(file.ReadString(IndexSection, "OBJECT_TYPE", ""), "41001");
    EXPECT_EQ(file.ReadString(IndexSection, "ENTRY_0", ""), "41001 Overnight run");
    const std::string listSection = std::string(IndexSection) + ":Overnight run";
    EXPECT_EQ(file.ReadString(listSection, "OBJECT_TYPE", ""), "10001");
    EXPECT_EQ(file.ReadString(listSection, "ENTRY_0", ""), "10001 Sample 1");

    // A new store, as a batch selection dialog opened later has.
    CSelectionListStore later = MakeStore();
    CObSeqIDList loaded = IdsOfType(3001, {"left over"});
    LONG type = 3001;
    CProjectID loadedName;
    loadedName.SetObName("");
    QString offered;
    WhenModal<CSelectionListLoadDlg> pick([&](CSelectionListLoadDlg& dialog) {
        auto* names = dialog.findChild<QListWidget*>("4227");
        offered = names->item(0)->text();
        names->setCurrentRow(0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("4226"), Qt::LeftButton);
    });
    EXPECT_EQ(later.LoadList(nullptr, Caption, loaded, nullptr, type, loadedName), IDOK);
    EXPECT_EQ(offered, "Overnight run");
    EXPECT_EQ(NamesOf(loaded), (Names{"Sample 1", "Sample 2", "Sample 3"}));
    EXPECT_EQ(loaded.GetHead()->GetObType(), 10001);
    EXPECT_EQ(type, 10001);
    EXPECT_EQ(loadedName.GetObName(), "Overnight run");
}

TEST_F(SelectionListStoreTest, AnExistingNameIsReplacedOnlyWhenTheUserAgrees)
{
    CSelectionListStore store = MakeStore();
    CProjectID name;
    ASSERT_EQ(SaveAs(store, IdsOfType(10001, {"A", "B"}), 10001, "Daily", name), IDOK);

    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    prompter.ExpectMessageBox("Daily already exists.\nDo you want to replace it?", IDNO);
    bool stayed = false;
    WhenModal<CSelectionListSaveDlg> refuse([&](CSelectionListSaveDlg& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("4224.edit")->text(), "Daily");
        QTest::mouseClick(dialog.findChild<QPushButton*>("4225"), Qt::LeftButton);
        stayed = dialog.isVisible();
        QTest::mouseClick(dialog.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_EQ(store.SaveList(nullptr, Caption, IdsOfType(10002, {"C"}), nullptr, 10002, name), IDCANCEL);
    EXPECT_TRUE(stayed);

    prompter.ExpectMessageBox("Daily already exists.\nDo you want to replace it?", IDYES);
    WhenModal<CSelectionListSaveDlg> agree([&](CSelectionListSaveDlg& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("4225"), Qt::LeftButton);
    });
    EXPECT_EQ(store.SaveList(nullptr, Caption, IdsOfType(10002, {"C"}), nullptr, 10002, name), IDOK);
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_EQ(store.CountLists(Caption), 1);
    CObSeqIDList read;
    LONG type = 0;
    store.ReadSection(std::string(IndexSection) + ":Daily", read, type);
    EXPECT_EQ(NamesOf(read), (Names{"C"}));
    EXPECT_EQ(type, 10002);
}

TEST_F(SelectionListStoreTest, AShorterListUnderTheSameNameLeavesOldKeysButReadsItsOwnLength)
{
    CSelectionListStore store = MakeStore();
    const std::string section = std::string(IndexSection) + ":Daily";
    ASSERT_TRUE(store.WriteSection(section, IdsOfType(10001, {"1", "2", "3", "4", "5"}), 10001));
    ASSERT_TRUE(store.WriteSection(section, IdsOfType(10001, {"a", "b", "c"}), 10001));
    const platform::ProfileFile file(file_);
    EXPECT_EQ(file.ReadString(section, "NUMBER_ENTRIES", ""), "3");
    EXPECT_EQ(file.ReadString(section, "ENTRY_3", ""), "10001 4");
    EXPECT_EQ(file.ReadString(section, "ENTRY_4", ""), "10001 5");
    CObSeqIDList read;
    LONG type = -1;
    store.ReadSection(section, read, type);
    EXPECT_EQ(NamesOf(read), (Names{"a", "b", "c"}));
}

TEST_F(SelectionListStoreTest, OlderSectionsAndForeignEntriesAreReadAsBeforeOrSkipped)
{
    WriteBytes(file_, "[SELECTION_LIST::BATCH_ALIGNMENT_SELECTION:old]\r\n"
                      "NUMBER_ENTRIES=3\r\nENTRY_0=10002 Result 1\r\nENTRY_1=not a token\r\nENTRY_2=10002 Result 2\r\n"
                      "[SELECTION_LIST::OTHER:old]\r\nNUMBER_ENTRIES=1\r\nOBJTYPE_TYPE=10000\r\nENTRY_0=10000 S\r\n"
                      "[SELECTION_LIST::OTHER:huge]\r\nNUMBER_ENTRIES=2000000000\r\nENTRY_1999999999=3001 Last\r\n"
                      "[SELECTION_LIST::OTHER:empty]\r\nNUMBER_ENTRIES=0\r\nOBJECT_TYPE=3001\r\n");
    CSelectionListStore store = MakeStore();
    CObSeqIDList read;
    LONG type = -1;
    store.ReadSection("SELECTION_LIST::BATCH_ALIGNMENT_SELECTION:old", read, type);
    EXPECT_EQ(NamesOf(read), (Names{"Result 1", "Result 2"}));
    EXPECT_EQ(type, 10002);
    store.ReadSection("selection_list::other:OLD", read, type);
    EXPECT_EQ(NamesOf(read), (Names{"S"}));
    EXPECT_EQ(type, 10000);
    store.ReadSection("SELECTION_LIST::OTHER:huge", read, type);
    EXPECT_EQ(NamesOf(read), (Names{"Last"}));
    EXPECT_EQ(type, 10000); // no type there: the one handed in stays
    store.ReadSection("SELECTION_LIST::OTHER:empty", read, type);
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(type, 10000);
}

TEST_F(SelectionListStoreTest, NamesDifferingInCaseShareASectionAndAnEmptyNameStaysOutOfTheIndex)
{
    CSelectionListStore store = MakeStore();
    CProjectID name;
    ASSERT_EQ(SaveAs(store, IdsOfType(10001, {"first"}), 10001, "Daily", name), IDOK);
    ASSERT_EQ(SaveAs(store, IdsOfType(10001, {"second"}), 10001, "DAILY", name), IDOK);
    ASSERT_EQ(SaveAs(store, IdsOfType(10001, {"third"}), 10001, "", name), IDOK);
    const platform::ProfileFile file(file_);
    EXPECT_EQ(file.ReadString(IndexSection, "NUMBER_ENTRIES", ""), "3");
    EXPECT_EQ(file.ReadString(IndexSection, "ENTRY_0", ""), "41001 Daily");
    EXPECT_EQ(file.ReadString(IndexSection, "ENTRY_1", ""), "41001 DAILY");
    EXPECT_FALSE(file.ReadString(IndexSection, "ENTRY_2").has_value());
    EXPECT_EQ(file.ReadString(std::string(IndexSection) + ":daily", "ENTRY_0", ""), "10001 second");
    EXPECT_EQ(file.ReadString(std::string(IndexSection) + ":", "ENTRY_0", ""), "10001 third");
}

TEST_F(SelectionListStoreTest, TheFirstUseMakesTheFileAndCopiesTheBatchSetsFromTheSystemProfile)
{
    const std::string profileBytes = "[Preferences]\r\nSystemName=Bench 4\r\n"
                                     "[SELECTION_LIST::BATCH_ALIGNMENT_SELECTION]\r\nNUMBER_ENTRIES=1\r\n"
                                     "OBJECT_TYPE=41001\r\nENTRY_0=41001 Week 12\r\n"
                                     "[SELECTION_LIST::BATCH_ALIGNMENT_SELECTION:Week 12]\r\nNUMBER_ENTRIES=2\r\n"
                                     "ENTRY_0=10002 R1\r\nENTRY_1=10002 R2\r\n";
    WriteBytes(profile_, profileBytes);
    fs::create_directories(folder_ / "bin");
    CSelectionListStore store = MakeStore();
    EXPECT_EQ(store.CountLists("Batch Alignment Selection"), 1);
    EXPECT_EQ(store.CountLists(Caption), 0);
    std::string path;
    ASSERT_EQ(store.GetFilePath(path), 1);
    EXPECT_EQ(fs::path(path), folder_ / "bin" / "ObjectLists.ini");
    const platform::ProfileFile file(path);
    EXPECT_EQ(file.ReadString("SELECTION_LIST::BATCH_ALIGNMENT_SELECTION:Week 12", "OBJECT_TYPE", ""), "10002");
    EXPECT_EQ(file.ReadString("SELECTION_LIST::BATCH_ALIGNMENT_SELECTION:Week 12", "ENTRY_1", ""), "10002 R2");
    EXPECT_EQ(ReadBytes(profile_), profileBytes);
}

TEST_F(SelectionListStoreTest, ADamagedFileIsReportedOnceAndLeftUnchanged)
{
    const std::string damaged = "[SELECTION_LIST::BATCH_ANALYSIS_SELECTION]\r\nNUMBER_ENTRIES=1\r\n"
                                "ENTRY_0=41001 Daily\r\nthis line is not a key\r\n";
    WriteBytes(file_, damaged);
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    prompter.ExpectMessageBox("The stored selection lists in \"" + file_.string() +
                                  "\" cannot be used: line 4 is not part of a profile file.\n"
                                  "The file was left unchanged.",
                              MB_OK | MB_ICONEXCLAMATION, IDOK);
    CSelectionListStore store = MakeStore();
    EXPECT_EQ(store.CountLists(Caption), 0);
    CProjectID name;
    WhenModal<CSelectionListSaveDlg> never([](CSelectionListSaveDlg& dialog) { dialog.OnCancel(); });
    EXPECT_EQ(store.SaveList(nullptr, Caption, IdsOfType(10001, {"x"}), nullptr, 10001, name), 0);
    CObSeqIDList loaded;
    LONG type = 10001;
    EXPECT_EQ(store.LoadList(nullptr, Caption, loaded, nullptr, type, name), 3);
    EXPECT_FALSE(store.WriteSection(std::string(IndexSection) + ":Daily", IdsOfType(10001, {"y"}), 10001));
    EXPECT_FALSE(never.Ran());
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_EQ(ReadBytes(file_), damaged);

    // Repaired, the file is used again.
    WriteBytes(file_, "[SELECTION_LIST::BATCH_ANALYSIS_SELECTION]\r\nNUMBER_ENTRIES=1\r\nENTRY_0=41001 Daily\r\n");
    EXPECT_EQ(store.CountLists(Caption), 1);
}

TEST_F(SelectionListStoreTest, LoadingWithoutStoredListsShowsNothing)
{
    CSelectionListStore store = MakeStore();
    CObSeqIDList loaded = IdsOfType(10001, {"old"});
    LONG type = 10001;
    CProjectID name;
    WhenModal<CSelectionListLoadDlg> never([](CSelectionListLoadDlg& dialog) { dialog.OnCancel(); });
    EXPECT_EQ(store.LoadList(nullptr, Caption, loaded, nullptr, type, name), 3);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_FALSE(never.Ran());
}

} // namespace
