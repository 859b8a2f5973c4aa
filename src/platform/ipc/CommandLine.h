#pragma once
// Windows command-line text where the suite fixes it: the text a parent program builds to start
// a child (the executable, " /Vedirazo %#8lX" with the parent's thread id, and " /token %#lX"
// with a global-atom token), the split of a command line into arguments by the Windows rules,
// and the child's reading of the two switches back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

inline constexpr char ParentThreadSwitch[] = "Vedirazo";
inline constexpr char TokenSwitch[] = "token";

// `executable`, then " /Vedirazo %#8lX" with the parent thread id when there is a parent, then
// " /token %#lX" with the token when it is not 0. Numbers are 32-bit, in capital hexadecimal
// with the prefix 0X (none for 0), the thread id right-aligned in 8 characters: 0x1A4 gives
// "   0X1A4". An executable path holding blanks is put in double quotes, so that the first
// argument stays whole.
std::string BuildSuiteCommandLine(std::string_view executable, std::optional<DWORD> parentThreadId, WORD token);

// The arguments of a command line by the rules of the Windows shell's split: the first one ends
// at the first blank or tab, or, when it starts with a double quote, at the next one (backslashes
// are plain there); in the others, 2n backslashes before a double quote give n backslashes and
// the quote opens or closes a quoted part, 2n+1 give n backslashes and a literal quote, other
// backslashes are literal, and a doubled quote inside a quoted part gives a quote and ends the
// part. An empty text gives no arguments.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// One argument as the framework's command-line parser sees it: a switch starts with '/' or '-',
// which is taken off.
struct CommandLineItem {
    std::string text;
    bool isSwitch = false;

    bool operator==(const CommandLineItem&) const = default;
};

struct SuiteSwitches {
    bool standAlone = true;    // until a valid parent thread id is read
    DWORD parentThreadId = 0;
    WORD token = 0;            // the low 16 bits of the value given
    // Everything the suite's switches did not take, in order, for the standard parser.
    std::vector<CommandLineItem> otherItems;
};

// Reads the suite's switches from the arguments after the program name. The switch names are
// compared with their case; "/Vedirazo" and "/token" each take the next plain argument when it
// is a whole number in C notation (decimal, 0x hexadecimal or 0 octal) that is not 0.
SuiteSwitches ReadSuiteSwitches(const std::vector<std::string>& arguments);

} // namespace platform
