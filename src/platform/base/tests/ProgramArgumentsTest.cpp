#include "platform/base/ProgramArguments.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr std::array<std::string_view, 1> KnownOptions{"--verbose"};

const ProgramUsage usage{"tool", "[name]", "Makes the thing called name.\n", "name", KnownOptions};

struct Answer {
    std::optional<int> exitCode;
    ArgumentCheck check;
    std::string out;
    std::string error;
};

Answer Answered(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "tool");
    Answer answer;
    std::ostringstream out;
    std::ostringstream error;
    answer.exitCode = AnswerProgramArguments(usage, static_cast<int>(arguments.size()), arguments.data(), out, error,
                                             answer.check);
    answer.out = out.str();
    answer.error = error.str();
    return answer;
}

TEST(ProgramArguments, HelpAnswersWithTheUsageWhateverElseIsGiven)
{
    for (const auto& arguments : {std::vector<const char*>{"--help"}, std::vector<const char*>{"vaz", "--help"},
                                  std::vector<const char*>{"--unknown", "--help"}}) {
        const Answer answer = Answered(arguments);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_EQ(answer.out, "Usage: tool [name]\n       tool --help\n\nMakes the thing called name.\n");
        EXPECT_EQ(answer.error, "");
    }
}

TEST(ProgramArguments, AnythingStartingWithADashThatIsNoOptionIsRefused)
{
    for (const char* argument : {"-h", "--helpme", "-", "--", "-vaz", "--verbose=1"}) {
        const Answer answer = Answered({"first", argument});
        EXPECT_EQ(answer.exitCode, ArgumentsRefusedExitCode) << argument;
        EXPECT_EQ(answer.error, "tool: unknown option \"" + std::string(argument) +
                                    "\"; a name cannot start with \"-\".\nTry \"tool --help\" for its usage.\n");
        EXPECT_EQ(answer.out, "");
        EXPECT_TRUE(answer.check.operands.empty());
    }
}

TEST(ProgramArguments, OperandsAndKnownOptionsRun)
{
    const Answer answer = Answered({"my", "--verbose", "name", ""});
    EXPECT_FALSE(answer.exitCode);
    EXPECT_EQ(answer.check.outcome, ArgumentCheck::Outcome::Run);
    EXPECT_EQ(answer.check.operands, (std::vector<std::string>{"my", "name", ""}));
    EXPECT_EQ(answer.check.options, (std::vector<std::string>{"--verbose"}));
    EXPECT_EQ(answer.out + answer.error, "");
    EXPECT_FALSE(Answered({}).exitCode);
}

} // namespace
} // namespace platform
