#include "system/toolbelt/output/PromptBox.h"

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

TEST(PromptBoxTest, FormattingConstructorsShowAtOnceAndKeepTheAnswer)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Run 7 of 12 failed", MB_OK, IDOK);
    prompter.ExpectMessageBox("Delete plate P1?", MB_YESNO | MB_ICONQUESTION, IDNO);
    platform::ScopedPrompter scoped(prompter);

    const CPromptBox plain("Run %ld of %d failed", 7, 12);
    EXPECT_EQ(plain.GetResult(), IDOK);
    const CPromptBox question(nullptr, "Delete plate %s?", nullptr, MB_YESNO | MB_ICONQUESTION, "P1");
    EXPECT_EQ(question.GetResult(), IDNO);
    EXPECT_EQ(question.GetCaption(), "Vedirazo");

    const std::vector<platform::ShownPrompt> shown = prompter.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Vedirazo");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST(PromptBoxTest, DefaultBoxShowsNothingUntilShownAndCutsLongTexts)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(std::string(4095, 'x'), MB_OKCANCEL, IDCANCEL);
    platform::ScopedPrompter scoped(prompter);

    CPromptBox box;
    EXPECT_TRUE(prompter.Shown().empty());
    box.SetStyle(MB_OKCANCEL | MB_ICONERROR, TRUE);
    box.SetStyle(MB_ICONERROR, FALSE);
    box.SetText("%s", std::string(5000, 'x'));
    EXPECT_EQ(box.Show(), IDCANCEL);
    EXPECT_EQ(box.GetResult(), IDCANCEL);
    EXPECT_TRUE(prompter.Problems().empty());
}

} // namespace
