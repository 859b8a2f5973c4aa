#include "platform/base/ProgramArguments.h"

#include <algorithm>
#include <ostream>

namespace platform {

namespace {

constexpr std::string_view HelpOption = "--help";

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

} // namespace

ArgumentCheck CheckProgramArguments(const ProgramUsage& usage, int argc, const char* const* argv)
{
    ArgumentCheck check;
    for (int index = 1; index < argc; ++index) {
        if (argv[index] != nullptr && argv[index] == HelpOption) {
            check.outcome = ArgumentCheck::Outcome::ShowUsage;
            return check;
        }
    }
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index] != nullptr ? argv[index] : "";
        if (argument.empty() || argument.front() != '-') {
            check.operands.emplace_back(argument);
            continue;
        }
        if (std::find(usage.options.begin(), usage.options.end(), argument) != usage.options.end()) {
            check.options.emplace_back(argument);
            continue;
        }
        check.outcome = ArgumentCheck::Outcome::Refuse;
        check.refusal = "unknown option " + Quoted(argument);
        if (!usage.operandName.empty()) {
            check.refusal += "; a " + std::string(usage.operandName) + " cannot start with \"-\"";
        }
        check.operands.clear();
        check.options.clear();
        return check;
    }
    return check;
}

std::string UsageText(const ProgramUsage& usage)
{
    std::string text = "Usage: " + std::string(usage.program);
    if (!usage.synopsis.empty()) {
        text += " " + std::string(usage.synopsis);
    }
    text += "\n       " + std::string(usage.program) + " " + std::string(HelpOption) + "\n";
    if (!usage.description.empty()) {
        text += "\n" + std::string(usage.description);
    }
    return text;
}

std::optional<int> AnswerProgramArguments(const ProgramUsage& usage, int argc, const char* const* argv,
                                          std::ostream& out, std::ostream& error, ArgumentCheck& check)
{
    check = CheckProgramArguments(usage, argc, argv);
    switch (check.outcome) {
    case ArgumentCheck::Outcome::ShowUsage:
        out << UsageText(usage) << std::flush;
        return 0;
    case ArgumentCheck::Outcome::Refuse:
        error << usage.program << ": " << check.refusal << ".\nTry \"" << usage.program << " " << HelpOption
              << "\" for its usage.\n"
              << std::flush;
        return ArgumentsRefusedExitCode;
    case ArgumentCheck::Outcome::Run:
        break;
    }
    return std::nullopt;
}

} // namespace platform
