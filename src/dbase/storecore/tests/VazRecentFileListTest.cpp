// The recent-object lists: their stored form, recording, the order of the lists, the menu, and
// programs recording at the same time under "VazMRULock".
#include "dbase/storecore/VazRecentFileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/tests/TestChild.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

using Bytes = std::vector<BYTE>;
using Names = std::vector<std::string>;

constexpr LONG SequenceResults = 10002;
constexpr LONG SampleData = 10001;
constexpr LONG Methods = 3001;
constexpr LONG Templates = 1007;
constexpr LONG Projects = 41001;

Names NamesOf(const CMruObjectList& list)
{
    return Names(list.GetNames().begin(), list.GetNames().end());
}

std::optional<Bytes> StoredValue(LONG type)
{
    const platform::RegistryKey key =
        platform::RegistryKey::Open(HKEY_CURRENT_USER, CVazRecentFileList::RegistryKey, KEY_READ);
    if (!key.IsOpen())
        return std::nullopt;
    return key.ReadBinary(std::to_string(type));
}

void StoreValue(LONG type, const Bytes& bytes)
{
    platform::RegistryKey key = platform::RegistryKey::Create(HKEY_CURRENT_USER, CVazRecentFileList::RegistryKey);
    ASSERT_TRUE(key.IsOpen());
    ASSERT_EQ(key.WriteBinary(std::to_string(type), bytes), ERROR_SUCCESS);
}

Names StoredNames(LONG type)
{
    const std::optional<Bytes> stored = StoredValue(type);
    if (!stored)
        return {};
    CMruObjectList list(type);
    EXPECT_TRUE(list.Load(*stored));
    return NamesOf(list);
}

void StoreNames(LONG type, const Names& names)
{
    CMruObjectList list(type);
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        list.Record(*name);
    StoreValue(type, list.Serialize());
}

CObSeqID Object(LONG type, const std::string& name)
{
    return CObSeqID(name.c_str(), -1, type, 0);
}

void ClearStoredLists()
{
    const LONG result = RegDeleteKey(HKEY_CURRENT_USER, CVazRecentFileList::RegistryKey);
    ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) << result;
}

// Every test starts without stored lists.
class RecentListTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStoredLists(); }
    void TearDown() override { ClearStoredLists(); }
};

// ---- The stored form ----------------------------------------------------------------------

TEST(MruObjectListFormTest, WritesTheCountAndEachNameWithItsLength)
{
    CMruObjectList empty(SequenceResults);
    EXPECT_EQ(empty.Serialize(), (Bytes{0x00, 0x00}));

    CMruObjectList list(SequenceResults);
    list.Record("ab");
    list.Record("Run 7");
    EXPECT_EQ(list.Serialize(), (Bytes{0x02, 0x00, 0x05, 'R', 'u', 'n', ' ', '7', 0x02, 'a', 'b'}));

    CMruObjectList withEmptyName(SequenceResults);
    withEmptyName.Record("");
    EXPECT_EQ(withEmptyName.Serialize(), (Bytes{0x01, 0x00, 0x00}));

    EXPECT_EQ(list.GetValueName(), "10002");
    EXPECT_EQ(CMruObjectList(-5).GetValueName(), "-5");
}

TEST(MruObjectListFormTest, LongNamesAndManyNamesTakeTheLongerPrefixes)
{
    // Stored by another program: names of 255 and 300 bytes (the 0xFF escape and a 16-bit length).
    const std::string name255(255, 'x');
    const std::string name300(300, 'y');
    Bytes stored{0x02, 0x00, 0xFF, 0xFF, 0x00};
    stored.insert(stored.end(), name255.begin(), name255.end());
    stored.insert(stored.end(), {0xFF, 0x2C, 0x01});
    stored.insert(stored.end(), name300.begin(), name300.end());
    CMruObjectList list(SequenceResults);
    ASSERT_TRUE(list.Load(stored));
    EXPECT_EQ(NamesOf(list), (Names{name255, name300}));
    EXPECT_EQ(list.Serialize(), stored);

    // 0xFFFF names and more: the 0xFFFF escape and a 32-bit count.
    Bytes many{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00};
    many.resize(many.size() + 0x10000, 0x00);
    ASSERT_TRUE(list.Load(many));
    EXPECT_EQ(list.GetCount(), 0x10000);
    EXPECT_EQ(list.Serialize(), many);
}

TEST(MruObjectListFormTest, RefusesBytesNotInTheFormAndKeepsNothingOfThem)
{
    const Bytes cases[] = {
        {},
        {0x01},
        {0x01, 0x00},                              // one name announced, none there
        {0x02, 0x00, 0x01, 'a'},                   // the second name is missing
        {0x01, 0x00, 0x05, 'a', 'b'},              // the name is longer than the bytes
        {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, // a 2 GB name
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, // four billion names in one byte
        {0x01, 0x00, 0x01, 'a', 'b'},              // a byte left over
    };
    for (const Bytes& bytes : cases) {
        CMruObjectList list(SequenceResults);
        list.Record("kept until the load");
        EXPECT_FALSE(list.Load(bytes)) << ::testing::PrintToString(bytes);
        EXPECT_EQ(list.GetCount(), 0) << ::testing::PrintToString(bytes);
    }
}

// ---- Recording in one list ------------------------------------------------------------------

TEST(MruObjectListRecordTest, MovesKnownNamesToTheHeadAndKeepsFourNames)
{
    struct Case {
        Names before;
        const char* recorded;
        Names after;
    };
    const Case cases[] = {
        {{}, "a", {"a"}},
        {{"c", "b", "a"}, "a", {"a", "c", "b"}},          // third moves to the head
        {{"d", "c", "b", "a"}, "e", {"e", "d", "c", "b"}}, // a fifth drops the oldest
        {{"d", "c", "b", "a"}, "d", {"d", "c", "b", "a"}},
        {{"x", "sample_1"}, "SAMPLE_1", {"sample_1", "x"}}, // case ignored, stored spelling kept
        {{"x", "straße"}, "STRASSE", {"straße", "x"}}, // full case folding
        {{"x", "Ärger"}, "ärger", {"Ärger", "x"}},
    };
    for (const Case& c : cases) {
        CMruObjectList list(SequenceResults);
        for (auto name = c.before.rbegin(); name != c.before.rend(); ++name)
            list.Record(*name);
        ASSERT_EQ(NamesOf(list), c.before);
        list.Record(c.recorded);
        EXPECT_EQ(NamesOf(list), c.after) << c.recorded;
    }
}

// ---- The lists and the registry ------------------------------------------------------------

TEST_F(RecentListTest, RecordingWritesTheTypesValueInTheStoredForm)
{
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults);
    recent.Add(Object(SequenceResults, "ab")).Add(Object(SequenceResults, "Run 7"));
    EXPECT_EQ(StoredValue(SequenceResults), (Bytes{0x02, 0x00, 0x05, 'R', 'u', 'n', ' ', '7', 0x02, 'a', 'b'}));

    const platform::RegistryKey key =
        platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Orvane Instruments\\Vedirazo\\MRUList");
    ASSERT_TRUE(key.IsOpen());
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueEx(key.Handle(), "10002", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
}

TEST_F(RecentListTest, RecordingBuildsOnWhatOtherProgramsStored)
{
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults);
    recent.Add(Object(SequenceResults, "mine"));
    StoreNames(SequenceResults, {"B", "A", "mine"});
    recent.Add(Object(SequenceResults, "C"));
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"C", "B", "A", "mine"}));
    recent.Add(Object(SequenceResults, "a"));
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"A", "C", "B", "mine"}));
}

TEST_F(RecentListTest, OnlyTypesWithAListAndOnlyWhileEnabledAreRecorded)
{
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults).AddObjectType(SequenceResults);
    recent.Add(Object(Methods, "not asked for"));
    EXPECT_FALSE(StoredValue(Methods).has_value());

    recent.Disable();
    recent.Disable();
    recent.Add(Object(SequenceResults, "during batch work"));
    recent.Enable();
    recent.Add(Object(SequenceResults, "still disabled"));
    EXPECT_FALSE(StoredValue(SequenceResults).has_value());
    recent.Enable();
    recent.Add(Object(SequenceResults, "enabled"));
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"enabled"}));
    ASSERT_EQ(recent.GetListsInOrder().size(), 1u);
}

TEST_F(RecentListTest, MissingOrDamagedValuesReadAsEmptyListsAndAreRepaired)
{
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults).AddObjectType(SampleData);
    StoreValue(SequenceResults, {0x03, 0x00, 0x01, 'a'});
    EXPECT_TRUE(recent.ReadList());
    for (const CMruObjectList* list : recent.GetListsInOrder())
        EXPECT_EQ(list->GetCount(), 0) << list->GetObjectType();

    recent.Add(Object(SequenceResults, "new"));
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"new"}));
}

TEST_F(RecentListTest, WriteListAndReadListCarryEveryList)
{
    CVazRecentFileList writer;
    writer.AddObjectType(SequenceResults).AddObjectType(Methods);
    writer.Add(Object(SequenceResults, "s1")).Add(Object(Methods, "m1")).Add(Object(Methods, "m2"));
    StoreValue(Methods, {0x00, 0x00});
    StoreValue(SequenceResults, {0x00, 0x00});
    EXPECT_TRUE(writer.WriteList());

    CVazRecentFileList reader;
    reader.AddObjectType(Methods).AddObjectType(SequenceResults).AddObjectType(Projects);
    EXPECT_TRUE(reader.ReadList());
    std::map<LONG, Names> read;
    for (const CMruObjectList* list : reader.GetListsInOrder())
        read[list->GetObjectType()] = NamesOf(*list);
    EXPECT_EQ(read, (std::map<LONG, Names>{{Methods, {"m2", "m1"}}, {SequenceResults, {"s1"}}, {Projects, {}}}));
}

TEST(RecentListOrderTest, ListsFollowTheTypeMapsBucketsNewestFirstWithinABucket)
{
    CVazRecentFileList recent;
    for (LONG type : {SampleData, Methods, SequenceResults, Templates, Projects, LONG{-1}, LONG{14010}})
        recent.AddObjectType(type);
    std::vector<LONG> order;
    for (const CMruObjectList* list : recent.GetListsInOrder())
        order.push_back(list->GetObjectType());
    // Buckets: 3001 -> 0, 14010 -> 8, 1007 -> 11, 41001 -> 12, 10001 and 10002 -> 13, -1 -> 15.
    EXPECT_EQ(order, (std::vector<LONG>{Methods, 14010, Templates, Projects, SequenceResults, SampleData, -1}));
}

// ---- The menu ------------------------------------------------------------------------------

// A menu as the window layer has one: items by position.
class FakeMenu : public CMruMenu {
public:
    struct Item {
        UINT id = 0;
        std::string text;
        bool separator = false;
        bool enabled = true;
    };

    UINT GetMenuItemCount() const override { return static_cast<UINT>(items.size()); }
    UINT GetMenuItemID(UINT position) const override { return items.at(position).id; }
    BOOL IsSeparator(UINT position) const override { return items.at(position).separator; }
    void RemoveMenu(UINT position) override { items.erase(items.begin() + position); }
    void InsertMenu(UINT position, UINT id, const std::string& text) override
    {
        ASSERT_LE(position, items.size());
        items.insert(items.begin() + position, Item{id, text, false, true});
    }
    void InsertSeparator(UINT position) override
    {
        ASSERT_LE(position, items.size());
        items.insert(items.begin() + position, Item{0, {}, true, true});
    }
    void SetMenuItemText(UINT position, const std::string& text) override { items.at(position).text = text; }
    void EnableMenuItem(UINT position, BOOL enable) override { items.at(position).enabled = enable != FALSE; }

    // "id text" per item, "---" for a separator, "(off)" after a disabled one.
    Names Lines() const
    {
        Names lines;
        for (const Item& item : items) {
            std::string line = item.separator ? "---" : std::to_string(item.id) + " " + item.text;
            if (!item.enabled)
                line += " (off)";
            lines.push_back(line);
        }
        return lines;
    }

    std::vector<Item> items;
};

// The File menu of a database program: the placeholder at position 3.
FakeMenu FileMenu()
{
    FakeMenu menu;
    menu.items = {{100, "&Open"}, {101, "&Save"}, {0, {}, true}, {ID_FILE_MRU_FIRST, "Recent Object"},
                  {0, {}, true}, {102, "E&xit"}};
    return menu;
}

CMruCmdUI UpdateOf(FakeMenu& menu)
{
    CMruCmdUI cmdUI;
    cmdUI.m_pMenu = &menu;
    cmdUI.m_nIndex = 3;
    cmdUI.m_nIndexMax = menu.GetMenuItemCount();
    return cmdUI;
}

TEST_F(RecentListTest, WithoutEntriesThePlaceholderIsDisabled)
{
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults);
    FakeMenu menu = FileMenu();
    CMruCmdUI cmdUI = UpdateOf(menu);
    recent.UpdateMenu(&cmdUI);
    EXPECT_EQ(menu.Lines(), (Names{"100 &Open", "101 &Save", "---", "57616 Recent Object (off)", "---", "102 E&xit"}));
    EXPECT_TRUE(cmdUI.m_bEnableChanged);
}

TEST_F(RecentListTest, MenuHasOneGroupPerTypeInListOrderNumberedFromZero)
{
    StoreNames(Methods, {"M1", "M2"});
    StoreNames(SequenceResults, {"S1"});
    StoreNames(Templates, {"never shown"});
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults).AddObjectType(Projects).AddObjectType(Methods);
    FakeMenu menu = FileMenu();
    CMruCmdUI cmdUI = UpdateOf(menu);
    recent.UpdateMenu(&cmdUI);
    const Names expected{"100 &Open", "101 &Save", "---", "57616 &0  M1", "57617 &1  M2", "---",
                         "57618 &2  S1", "---", "102 E&xit"};
    EXPECT_EQ(menu.Lines(), expected);
    EXPECT_EQ(cmdUI.m_nIndex, 7u);
    EXPECT_EQ(cmdUI.m_nIndexMax, 9u);
    EXPECT_TRUE(cmdUI.m_bEnableChanged);

    // Built again (the update runs at every menu opening), it replaces its own entries.
    StoreNames(SequenceResults, {"S2", "S1"});
    CMruCmdUI again = UpdateOf(menu);
    recent.UpdateMenu(&again);
    EXPECT_EQ(menu.Lines(), (Names{"100 &Open", "101 &Save", "---", "57616 &0  M1", "57617 &1  M2", "---",
                                   "57618 &2  S2", "57619 &3  S1", "---", "102 E&xit"}));

    // Menu indexes name the entries in the same order.
    const std::pair<LONG, const char*> entries[] = {
        {Methods, "M1"}, {Methods, "M2"}, {SequenceResults, "S2"}, {SequenceResults, "S1"}};
    for (UINT index = 0; index < 4; ++index) {
        const std::unique_ptr<CObSeqID> id = recent.GetObjectID(index);
        ASSERT_NE(id, nullptr) << index;
        EXPECT_EQ(id->GetObType(), entries[index].first) << index;
        EXPECT_EQ(id->GetObName(), entries[index].second) << index;
    }
    EXPECT_EQ(recent.GetObjectID(4), nullptr);
    EXPECT_EQ(recent.GetObjectID(UINT{0xFFFFFFFF}), nullptr);
}

TEST_F(RecentListTest, MenuStopsAtTheLastRecentCommand)
{
    CVazRecentFileList recent;
    const LONG types[] = {Methods, 14010, Templates, Projects, SequenceResults};
    for (LONG type : types) {
        recent.AddObjectType(type);
        StoreNames(type, {"a" + std::to_string(type), "b" + std::to_string(type), "c" + std::to_string(type),
                          "d" + std::to_string(type)});
    }
    FakeMenu menu = FileMenu();
    CMruCmdUI cmdUI = UpdateOf(menu);
    recent.UpdateMenu(&cmdUI);

    std::vector<UINT> ids;
    int separators = 0;
    for (const FakeMenu::Item& item : menu.items) {
        if (item.id >= ID_FILE_MRU_FIRST && item.id <= ID_FILE_MRU_LAST + 10)
            ids.push_back(item.id);
        separators += item.separator ? 1 : 0;
    }
    ASSERT_EQ(ids.size(), 16u);
    for (UINT i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], ID_FILE_MRU_FIRST + i);
    EXPECT_EQ(separators, 1 + 4);
    EXPECT_EQ(menu.items.at(3).text, "&0  a3001");
    EXPECT_EQ(menu.items.at(3 + 15 + 3).text, "&15 d41001");
    EXPECT_EQ(menu.items.back().text, "E&xit");
    // Sequence results come last in the list order and have no room left.
    for (const FakeMenu::Item& item : menu.items)
        EXPECT_EQ(item.text.find("10002"), std::string::npos) << item.text;
}

TEST_F(RecentListTest, RemovingAMenuEntryWritesTheListsBack)
{
    StoreNames(Methods, {"M1", "M2"});
    StoreNames(SequenceResults, {"S1", "S2"});
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults).AddObjectType(Methods);
    ASSERT_TRUE(recent.ReadList());
    recent.Remove(2);
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"S2"}));
    EXPECT_EQ(StoredNames(Methods), (Names{"M1", "M2"}));
    recent.Remove(7);
    EXPECT_EQ(StoredNames(Methods), (Names{"M1", "M2"}));
}

// ---- Programs recording at the same time -------------------------------------------------

TEST_F(RecentListTest, RecordingWaitsForTheLockAndBuildsOnWhatItsHolderWrote)
{
    std::optional<platform::NamedMutex> lock = platform::NamedMutex::Open(CVazRecentFileList::LockName);
    ASSERT_TRUE(lock.has_value());
    ASSERT_EQ(lock->Lock(), WAIT_OBJECT_0);
    StoreNames(SequenceResults, {"X"});

    std::atomic<bool> starting{false};
    std::atomic<bool> recorded{false};
    std::thread other([&starting, &recorded] {
        CVazRecentFileList recent;
        recent.AddObjectType(SequenceResults);
        starting = true;
        recent.Add(Object(SequenceResults, "Y"));
        recorded = true;
    });
    while (!starting.load())
        std::this_thread::yield();
    // The holder of the lock changes the list; the other program's recording must wait for it.
    StoreNames(SequenceResults, {"X", "Z"});
    EXPECT_FALSE(recorded.load());
    lock->Unlock();
    other.join();
    EXPECT_TRUE(recorded.load());
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"Y", "X", "Z"}));
}

// Records `count` names "<prefix>0", "<prefix>1", ... and gives the list as each recording left
// it (which is what that recording wrote).
std::vector<Names> RecordSeries(const std::string& prefix, int count)
{
    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults);
    std::vector<Names> written;
    for (int i = 0; i < count; ++i) {
        recent.Add(Object(SequenceResults, prefix + std::to_string(i)));
        written.push_back(NamesOf(*recent.GetListsInOrder().front()));
    }
    return written;
}

// Under the lock the recordings of all programs form one chain: each builds on the list the one
// before it wrote. A recording that read the list while another was between its read and its
// write would build on the same list as that one: two lists with the same predecessor.
void ExpectOneChain(const std::vector<Names>& written, const Names& stored)
{
    std::map<std::string, const Names*> byHead;
    for (const Names& list : written) {
        ASSERT_FALSE(list.empty());
        ASSERT_TRUE(byHead.emplace(list.front(), &list).second) << "recorded twice: " << list.front();
    }
    std::map<std::string, int> successors; // predecessor's head ("" for the empty start)
    for (const Names& list : written) {
        const std::string predecessorHead = list.size() > 1 ? list[1] : "";
        ++successors[predecessorHead];
        if (list.size() > 1) {
            const auto predecessor = byHead.find(predecessorHead);
            ASSERT_NE(predecessor, byHead.end()) << predecessorHead;
            const Names& before = *predecessor->second;
            ASSERT_EQ(list.size(), std::min<std::size_t>(before.size() + 1, CMruObjectList::MaxNames));
            EXPECT_TRUE(std::equal(list.begin() + 1, list.end(), before.begin())) << list.front();
        }
    }
    for (const auto& [head, count] : successors)
        EXPECT_EQ(count, 1) << "recordings built on the same list headed by '" << head << "'";
    // The end of the chain is what is stored.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(successors.count(stored.front()), 0u);
    EXPECT_EQ(*byHead.at(stored.front()), stored);
}

TEST_F(RecentListTest, TwoThreadsRecordingAtOnceLoseNothing)
{
    constexpr int Count = 60;
    std::atomic<int> ready{0};
    std::vector<Names> first;
    std::vector<Names> second;
    auto run = [&ready](std::vector<Names>& out, const char* prefix) {
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        out = RecordSeries(prefix, Count);
    };
    std::thread a(run, std::ref(first), "A");
    std::thread b(run, std::ref(second), "B");
    a.join();
    b.join();
    std::vector<Names> all = first;
    all.insert(all.end(), second.begin(), second.end());
    ASSERT_EQ(all.size(), 2u * Count);
    ExpectOneChain(all, StoredNames(SequenceResults));
}

// The other program: records its series when told to and writes what each recording wrote, one
// line per recording, names separated by tabs.
TEST(DISABLED_RecentListChild, RecordsASeries)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    auto start = platform::NamedEvent::Open(ipctest::ChildSetting("MRU_START"), true, false);
    ASSERT_TRUE(start.has_value());
    ASSERT_EQ(start->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    const std::vector<Names> written = RecordSeries("C", std::stoi(ipctest::ChildSetting("MRU_COUNT")));
    std::ofstream log(ipctest::ChildSetting("MRU_LOG"));
    for (const Names& list : written) {
        for (std::size_t i = 0; i < list.size(); ++i)
            log << (i > 0 ? "\t" : "") << list[i];
        log << "\n";
    }
    log.close();
    EXPECT_TRUE(log.good());
    ipctest::FinishChild();
}

TEST_F(RecentListTest, TwoProgramsRecordingAtOnceLoseNothing)
{
    constexpr int Count = 60;
    const std::string logPath = (platform::WritableRoot() / "mru-child.log").string();
    auto start = platform::NamedEvent::Open(ipctest::TestObjectName(".start"), true, false);
    ASSERT_TRUE(start.has_value());
    auto child = ipctest::SpawnTestChild("DISABLED_RecentListChild.RecordsASeries",
                                         {{"MRU_START", ipctest::TestObjectName(".start")},
                                          {"MRU_COUNT", std::to_string(Count)},
                                          {"MRU_LOG", logPath}});
    ASSERT_TRUE(child.has_value());
    start->Set();
    std::vector<Names> all = RecordSeries("P", Count);
    ASSERT_EQ(child->ExitCode(), ipctest::ChildPassed);

    std::ifstream log(logPath);
    std::string line;
    int lines = 0;
    while (std::getline(log, line)) {
        Names list;
        std::istringstream fields(line);
        for (std::string name; std::getline(fields, name, '\t');)
            list.push_back(name);
        all.push_back(list);
        ++lines;
    }
    EXPECT_EQ(lines, Count);
    ExpectOneChain(all, StoredNames(SequenceResults));
}

// ---- The latest object that still exists ---------------------------------------------------

// The default system database of the process is a main database of the test's own.
class RecentLatestTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        ClearStoredLists();
        database_.Make(OnPostgres(), "recent");
        if (IsSkipped() || HasFatalFailure())
            return;
        CStorekeeper keeper;
        connection_ = keeper.OpenDatabase(2, database_.Name().c_str(), id_, database_.IsDsn());
        ASSERT_NE(connection_, nullptr);
        previousDefault_ = keeper.SetDefaultDatabaseID(id_, 0);
    }

    void TearDown() override
    {
        CStorekeeper keeper;
        if (id_ != 0)
            keeper.CloseDatabase(id_, 0, 0);
        if (previousDefault_ > 0)
            keeper.SetDefaultDatabaseID(previousDefault_, 0);
        ClearStoredLists();
    }

    storecoretest::NamedMainDatabase database_;
    int id_ = 0;
    int previousDefault_ = 0;
    CDbBaseConnection* connection_ = nullptr;
};

TEST_P(RecentLatestTest, TheMostRecentNameStillStoredWins)
{
    CDbObjectMgr catalogue(connection_);
    ASSERT_NE(catalogue.CreateHeader("still here", SequenceResults, nullptr, nullptr, nullptr), 0);
    ASSERT_NE(catalogue.CreateHeader("older", SequenceResults, nullptr, nullptr, nullptr), 0);
    ASSERT_NE(catalogue.CreateHeader(CObSeqDbID("sample A", SampleData, nullptr)), 0);
    ASSERT_NE(catalogue.CreateHeader("only a sequence result", SequenceResults, nullptr, nullptr, nullptr), 0);
    StoreNames(SequenceResults, {"gone", "still here", "older"});
    StoreNames(SampleData, {"missing", "sample A"});
    StoreNames(Methods, {"only a sequence result"});
    StoreNames(Projects, {"still here"});

    CVazRecentFileList recent;
    recent.AddObjectType(SequenceResults).AddObjectType(SampleData).AddObjectType(Methods);
    const std::unique_ptr<CObSeqID> result = recent.GetLatestObjectID(SequenceResults);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetObType(), SequenceResults);
    EXPECT_EQ(result->GetObName(), "still here");

    // Sample data is found under its own subclass text.
    const std::unique_ptr<CObSeqID> sample = recent.GetLatestObjectID(SampleData);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetObType(), SampleData);
    EXPECT_EQ(sample->GetObName(), "sample A");

    // A name stored under another type does not count, nor does a type without a list.
    EXPECT_EQ(recent.GetLatestObjectID(Methods), nullptr);
    EXPECT_EQ(recent.GetLatestObjectID(Projects), nullptr);
    // Asking changes nothing stored.
    EXPECT_EQ(StoredNames(SequenceResults), (Names{"gone", "still here", "older"}));
}

ON_EACH_ENGINE(RecentLatestTest);

} // namespace
