#include "platform/ui/Prompter.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PrompterTest, UnattendedPrompterAnswersWithTheDefaultButtonAndReportsThePrompt)
{
    UnattendedPrompter prompter;
    testing::internal::CaptureStderr();
    EXPECT_EQ(prompter.MessageBox("Delete the run?", "Runs", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(prompter.InputBox("Plate name", "Plates", "P1"), std::nullopt);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("[Runs] Delete the run? (answered IDNO unattended)"), std::string::npos) << reported;
    EXPECT_NE(reported.find("[Plates] Plate name (input cancelled unattended)"), std::string::npos) << reported;
}

TEST(PrompterTest, ScopedPrompterInstallsAndRestores)
{
    Prompter& before = CurrentPrompter();
    EXPECT_NE(dynamic_cast<UnattendedPrompter*>(&before), nullptr);
    ScriptedPrompter outer;
    ScriptedPrompter inner;
    {
        ScopedPrompter installOuter(outer);
        {
            ScopedPrompter installInner(inner);
            EXPECT_EQ(&CurrentPrompter(), &inner);
        }
        EXPECT_EQ(&CurrentPrompter(), &outer);
    }
    EXPECT_EQ(&CurrentPrompter(), &before);
}

} // namespace
} // namespace platform
