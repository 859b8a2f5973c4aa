#pragma once
// The first look a program of the suite takes at its arguments, before it touches any file:
// "--help" answers with the program's usage, and an argument that starts with "-" but is no
// option the program knows is refused, so that a mistyped option never becomes a name (of a
// database, a file) that the program then creates.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramUsage {
    std::string_view program;     // "storesetup"
    std::string_view synopsis;    // what follows the program's name: "[database name]"
    std::string_view description; // the lines under the synopsis, each ending with "\n"
    // What the program's other arguments are ("database name"): an argument starting with "-"
    // cannot be one, and the refusal says so.
    std::string_view operandName;
    std::span<const std::string_view> options; // the options the program knows besides --help
};

// Exit status of a program that refused its arguments.
inline constexpr int ArgumentsRefusedExitCode = 2;

struct ArgumentCheck {
    enum class Outcome { Run, ShowUsage, Refuse };
    Outcome outcome = Outcome::Run;
    std::vector<std::string> operands; // the arguments that are no options, in order
    std::vector<std::string> options;  // the known options given, in order
    std::string refusal;               // why the arguments are refused (Refuse)
};

// Checks argv[1..argc-1]; "--help" anywhere asks for the usage.
ArgumentCheck CheckProgramArguments(const ProgramUsage& usage, int argc, const char* const* argv);

// The usage text, ending with a line break.
std::string UsageText(const ProgramUsage& usage);

// Checks the arguments and answers the user: the usage on `out` for --help (exit status 0), the
// refusal and a pointer to --help on `error` (ArgumentsRefusedExitCode). Returns the exit status
// when the program must end now, else nothing; `check` gets the result in either case.
std::optional<int> AnswerProgramArguments(const ProgramUsage& usage, int argc, const char* const* argv,
                                          std::ostream& out, std::ostream& error, ArgumentCheck& check);

} // namespace platform
