#include "dbase/storeops/OpHelpers.h"

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbOpUI.h"
#include "platform/base/TempFile.h"
#include "platform/ipc/DriveType.h"

namespace {

std::set<std::string> existing;

int Exists(const char* name, const char*)
{
    return existing.contains(name) ? 1 : 0;
}

TEST(CopyNameMakerTest, NamesFollowTheFormsAndSkipTakenNames)
{
    struct Case {
        std::set<std::string> taken;
        const char* name;
        BOOL upper;
        BOOL spaced;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "X", FALSE, TRUE, "X"},
        {{"X"}, "X", FALSE, TRUE, "Copy of X"},
        {{"X", "Copy of X"}, "X", FALSE, TRUE, "Copy(2) of X"},
        {{"X", "Copy of X", "Copy(2) of X"}, "X", FALSE, TRUE, "Copy(3) of X"},
        {{"Copy of X"}, "Copy of X", FALSE, TRUE, "Copy(2) of X"},
        {{"Copy(3) of X"}, "Copy(3) of X", FALSE, TRUE, "Copy(4) of X"},
        {{"X"}, "X", TRUE, FALSE, "COPY-OF-X"},
        {{"X", "COPY-OF-X"}, "X", TRUE, FALSE, "COPY(2)-OF-X"},
    };
    for (const Case& c : cases) {
        existing = c.taken;
        CCopyNameMaker maker;
        maker.SetUpperCase(c.upper).SetSpaced(c.spaced).SetExistsCallback(Exists, nullptr);
        EXPECT_EQ(maker.MakeName(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(CCopyNameMaker().MakeName("X"), "");
}

TEST(DiskSpaceTest, AFileNeedsItsSizeAndThreeMegabytes)
{
    platform::TempFolder folder;
    const std::filesystem::path file = std::filesystem::path(folder.Path()) / "ten.bak";
    { std::ofstream(file) << ""; }
    std::filesystem::resize_file(file, 10u << 20);
    std::uint64_t freeBytes = 13u << 20;
    StorageProbe probe;
    probe.availableBytes = [&](const std::filesystem::path&) -> std::optional<std::uint64_t> { return freeBytes; };
    probe.driveType = [](const std::filesystem::path&) { return DRIVE_REMOTE; };
    SetStorageProbe(probe);
    EXPECT_TRUE(HasDiskSpaceFor(file, folder.Path()));
    freeBytes = 12u << 20;
    EXPECT_FALSE(HasDiskSpaceFor(file, folder.Path()));
    EXPECT_FALSE(HasDiskSpaceFor(file.string() + ".missing", folder.Path()));
    EXPECT_TRUE(HasFreeSpaceMB(folder.Path(), 12.0));
    EXPECT_FALSE(HasFreeSpaceMB(folder.Path(), 12.01));
    EXPECT_FALSE(IsFixedDrivePath(file));
    SetStorageProbe({});
}

TEST(NameRulesTest, DatabaseNamesAreCutThenCleaned)
{
    struct Case {
        std::string name;
        std::string expected;
        BOOL changed;
    };
    const Case cases[] = {
        {"MY.MDB", "MY_MDB", TRUE},
        {std::string(40, 'a'), std::string(32, 'a'), FALSE},
        {"a\"b'c;d--e f", "a_b'c_d--e f", TRUE},
        {"..", "__", TRUE},
        {"x[1]{2}(3)", "x_1__2__3_", TRUE},
        {"plain", "plain", FALSE},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        BOOL changed = FALSE;
        CDbOpUI ui;
        MakeValidDatabaseName(name, changed, &ui);
        EXPECT_EQ(name, c.expected);
        EXPECT_EQ(changed, c.changed) << c.name;
    }
    std::string longName = std::string(31, 'a') + "   tail";
    BOOL changed = FALSE;
    CDbOpUI ui;
    MakeValidDatabaseName(longName, changed, &ui);
    EXPECT_EQ(longName, std::string(31, 'a'));
    EXPECT_EQ(ui.ShownTexts().at(0).text, "The name length exceeds 32 characters and will be truncated.");
}

TEST(NameRulesTest, ObjectNamesKeep127Characters)
{
    std::string name(127, 'o');
    BOOL changed = FALSE;
    MakeValidObjectName(name, changed);
    EXPECT_EQ(name.size(), 127u);
    name = std::string(128, 'o');
    MakeValidObjectName(name, changed);
    EXPECT_EQ(name.size(), 127u);
    name = "a/b:c";
    MakeValidObjectName(name, changed);
    EXPECT_EQ(name, "a_b_c");
    EXPECT_TRUE(changed);
}

} // namespace
