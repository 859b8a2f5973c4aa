#include "platform/ui/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const char* const kFilter = "Plates (*.plt)|*.plt|All Files (*.*)|*.*||";

TEST(ScriptedDialogsTest, GivesScriptedChoicesInOrderAndRecordsRequests)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectFileDialog(FileDialogMode::Save, FileDialogResult{{"/data/plate7"}, 1})
        .ExpectFolderDialog(std::string("/data/export"))
        .ExpectPrintSetup(PrintSetupResult{"Lab Laser", "", 2, false, 2, 3})
        .ExpectFileDialog(FileDialogMode::Open, std::nullopt);

    FileDialogRequest save;
    save.mode = FileDialogMode::Save;
    save.filter = kFilter;
    save.defaultExtension = "plt";
    const auto saved = dialogs.ChooseFile(save);
    ASSERT_TRUE(saved);
    EXPECT_THAT(saved->paths, ElementsAre("/data/plate7.plt"));

    EXPECT_EQ(dialogs.ChooseFolder({"Select Directory", "/data", "Export"}), "/data/export");

    PrintSetupRequest print;
    print.allowPageRange = true;
    print.maxPage = 5;
    const auto setup = dialogs.SetUpPrint(print);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->printerName, "Lab Laser");
    EXPECT_EQ(setup->fromPage, 2);

    FileDialogRequest open;
    open.filter = kFilter;
    EXPECT_EQ(dialogs.ChooseFile(open), std::nullopt);

    EXPECT_THAT(dialogs.Problems(), IsEmpty());
    const std::vector<DialogRequest> shown = dialogs.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(std::get<FileDialogRequest>(shown[0]), save);
    EXPECT_EQ(std::get<FolderDialogRequest>(shown[1]).acceptText, "Export");
    EXPECT_EQ(std::get<PrintSetupRequest>(shown[2]), print);
}

TEST(ScriptedDialogsTest, RefusesChoicesTheRealDialogCannotGive)
{
    struct Case {
        FileDialogRequest request;
        FileDialogResult choice;
        const char* problem;
    };
    FileDialogRequest single;
    single.filter = kFilter;
    FileDialogRequest several = single;
    several.multipleSelection = true;
    const Case cases[] = {
        {single, {{"/a.plt", "/b.plt"}, 1}, "cannot return 2 files"},
        {several, {{}, 1}, "cannot return 0 files"},
        {several, {{"/a.plt", "/b.plt"}, 3}, "has no filter 3"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.ExpectFileDialog(FileDialogMode::Open, c.choice);
        EXPECT_THROW(dialogs.ChooseFile(c.request), UnexpectedPrompt);
        EXPECT_THAT(dialogs.Problems(), ElementsAre(HasSubstr(c.problem)));
    }
}

TEST(ScriptedDialogsTest, RaisesOnADialogOfAnotherKindOrNotExpected)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectFolderDialog(std::nullopt)
        .ExpectFileDialog(FileDialogMode::Save, std::nullopt)
        .ExpectPrintSetup(std::nullopt);
    EXPECT_THROW(dialogs.SetUpPrint({}), UnexpectedPrompt);
    EXPECT_THROW(dialogs.ChooseFile({}), UnexpectedPrompt); // an open dialog where a save was expected
    EXPECT_THAT(dialogs.Problems(),
                ElementsAre("unexpected print set-up dialog: expected a folder dialog",
                            "unexpected open dialog \"\"", "expected print set-up dialog was never shown"));
    dialogs.SetUpPrint({});
    EXPECT_THROW(dialogs.ChooseFolder({}), UnexpectedPrompt);
    EXPECT_EQ(dialogs.Problems().back(), "unexpected folder dialog: no more dialogs were expected");
}

} // namespace
} // namespace platform
