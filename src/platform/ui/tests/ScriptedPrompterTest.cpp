#include "platform/ui/ScriptedPrompter.h"

#include "platform/ui/MessageBoxStyle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(ScriptedPrompterTest, AnswersExpectedPromptsInOrderAndRecordsThem)
{
    ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO)
        .ExpectInputBox("Plate name", std::string("Plate 7"))
        .ExpectInputBox("Comment", std::nullopt)
        .ExpectMessageBox("Done.", IDOK);

    EXPECT_EQ(prompter.MessageBox("Save changes?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(prompter.InputBox("Plate name", "Plates", "Plate 1"), "Plate 7");
    EXPECT_EQ(prompter.InputBox("Comment", "Plates", ""), std::nullopt);
    EXPECT_EQ(prompter.MessageBox("Done.", "Editor", MB_OK | MB_ICONINFORMATION), IDOK);

    EXPECT_THAT(prompter.Problems(), IsEmpty());
    const std::vector<ShownPrompt> shown = prompter.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption, "Editor");
    EXPECT_EQ(shown[0].answer, IDNO);
    EXPECT_EQ(shown[1].kind, PromptKind::InputBox);
    EXPECT_EQ(shown[1].defaultText, "Plate 1");
    EXPECT_EQ(shown[1].input, "Plate 7");
    EXPECT_EQ(shown[3].style, MB_OK | MB_ICONINFORMATION);
}

struct Mismatch {
    const char* name;
    std::function<void(ScriptedPrompter&)> script;
    std::function<void(ScriptedPrompter&)> show;
    const char* problem;
};

void PrintTo(const Mismatch& mismatch, std::ostream* out)
{
    *out << mismatch.name;
}

class ScriptedPrompterMismatchTest : public testing::TestWithParam<Mismatch> {};

TEST_P(ScriptedPrompterMismatchTest, RaisesAndRecordsTheProblem)
{
    ScriptedPrompter prompter;
    GetParam().script(prompter);
    EXPECT_THROW(GetParam().show(prompter), UnexpectedPrompt);
    EXPECT_THAT(prompter.Problems(), ElementsAre(HasSubstr(GetParam().problem)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedPrompterMismatchTest,
    testing::Values(
        Mismatch{"NothingExpected", [](ScriptedPrompter&) {},
                 [](ScriptedPrompter& p) { p.MessageBox("Disk full", "Run", MB_OK); },
                 "unexpected message box \"Disk full\" (caption \"Run\"): no more prompts were expected"},
        Mismatch{"OtherText", [](ScriptedPrompter& p) { p.ExpectMessageBox("Disk full", IDOK); },
                 [](ScriptedPrompter& p) { p.MessageBox("Disk nearly full", "Run", MB_OK); },
                 "expected message box \"Disk full\""},
        Mismatch{"OtherKind", [](ScriptedPrompter& p) { p.ExpectMessageBox("Name", IDOK); },
                 [](ScriptedPrompter& p) { p.InputBox("Name", "Run", ""); },
                 "unexpected input box \"Name\""},
        Mismatch{"OtherStyle", [](ScriptedPrompter& p) { p.ExpectMessageBox("Stop?", MB_YESNO, IDYES); },
                 [](ScriptedPrompter& p) { p.MessageBox("Stop?", "Run", MB_OKCANCEL); },
                 "has style 0x1, expected 0x4"},
        Mismatch{"AnswerWithoutButton", [](ScriptedPrompter& p) { p.ExpectMessageBox("Stop?", IDYES); },
                 [](ScriptedPrompter& p) { p.MessageBox("Stop?", "Run", MB_OKCANCEL); },
                 "has no button for the scripted answer IDYES"}),
    [](const testing::TestParamInfo<Mismatch>& info) { return info.param.name; });

TEST(ScriptedPrompterTest, ReportsExpectationsNeverShown)
{
    ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Overwrite?", IDYES).ExpectInputBox("Name", std::nullopt);
    prompter.MessageBox("Overwrite?", "Export", MB_YESNO);
    EXPECT_THAT(prompter.Problems(), ElementsAre("expected input box \"Name\" was never shown"));
}

} // namespace
} // namespace platform
