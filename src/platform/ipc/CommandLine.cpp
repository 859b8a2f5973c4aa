#include "platform/ipc/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// snprintf's %#X on a 32-bit value is MSVC's %#lX: "0X" before non-zero values only.
std::string Hexadecimal(DWORD value, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%#*X", width, static_cast<unsigned int>(value));
    return text;
}

std::size_t SkipBlanks(std::string_view text, std::size_t position)
{
    while (position < text.size() && IsBlank(text[position])) {
        ++position;
    }
    return position;
}

// The first argument: no escapes at all.
std::size_t ReadProgramName(std::string_view text, std::string& name)
{
    std::size_t position = 0;
    if (!text.empty() && text[0] == '"') {
        const std::size_t close = text.find('"', 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        name.assign(text.substr(1, end - 1));
        return close == std::string_view::npos ? text.size() : close + 1;
    }
    while (position < text.size() && !IsBlank(text[position])) {
        ++position;
    }
    name.assign(text.substr(0, position));
    return position;
}

// One later argument starting at `position`; returns where it ended.
std::size_t ReadArgument(std::string_view text, std::size_t position, std::string& argument)
{
    bool quoted = false;
    while (position < text.size()) {
        const char c = text[position];
        if (IsBlank(c) && !quoted) {
            break;
        }
        if (c == '\\') {
            std::size_t count = 0;
            while (position < text.size() && text[position] == '\\') {
                ++count;
                ++position;
            }
            if (position < text.size() && text[position] == '"') {
                argument.append(count / 2, '\\');
                if (count % 2 == 1) {
                    argument.push_back('"');
                    ++position;
                }
                // An even count leaves the quote to the case below.
            } else {
                argument.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            ++position;
            if (quoted && position < text.size() && text[position] == '"') {
                argument.push_back('"');
                ++position;
                quoted = false;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        argument.push_back(c);
        ++position;
    }
    return position;
}

// strtoul with base 0 as the 32-bit runtime does it: leading blanks and a sign are allowed, a
// value beyond 32 bits gives 0xFFFFFFFF, a negative one wraps. `used` is how many characters
// made the number, 0 when none did.
DWORD StrToUL32(std::string_view text, std::size_t& used)
{
    std::size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || (text[position] >= '\t' && text[position] <= '\r'))) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    auto digitValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 99;
    };
    unsigned base = 10;
    if (position < text.size() && text[position] == '0') {
        base = 8;
        if (position + 2 < text.size() && (text[position + 1] == 'x' || text[position + 1] == 'X') &&
            digitValue(text[position + 2]) < 16) {
            base = 16;
            position += 2;
        }
    }
    std::uint64_t value = 0;
    bool overflow = false;
    const std::size_t firstDigit = position;
    while (position < text.size() && digitValue(text[position]) < static_cast<int>(base)) {
        value = value * base + static_cast<unsigned>(digitValue(text[position]));
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
        ++position;
    }
    if (position == firstDigit) {
        used = 0;
        return 0;
    }
    used = position;
    if (overflow) {
        return 0xFFFFFFFFu;
    }
    return negative ? static_cast<DWORD>(0u - static_cast<DWORD>(value)) : static_cast<DWORD>(value);
}

// The switch's value when the whole argument is a number other than 0.
std::optional<DWORD> SwitchValue(const std::string& text)
{
    std::size_t used = 0;
    const DWORD value = StrToUL32(text, used);
    if (used == 0 || used != text.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string BuildSuiteCommandLine(std::string_view executable, std::optional<DWORD> parentThreadId, WORD token)
{
    std::string text;
    if (executable.find_first_of(" \t") != std::string_view::npos) {
        text.append("\"").append(executable).append("\"");
    } else {
        text.append(executable);
    }
    if (parentThreadId) {
        text.append(" /").append(ParentThreadSwitch).append(" ").append(Hexadecimal(*parentThreadId, 8));
    }
    if (token != 0) {
        text.append(" /").append(TokenSwitch).append(" ").append(Hexadecimal(token, 0));
    }
    return text;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    if (commandLine.empty()) {
        return arguments;
    }
    std::string argument;
    std::size_t position = ReadProgramName(commandLine, argument);
    arguments.push_back(argument);
    for (position = SkipBlanks(commandLine, position); position < commandLine.size();
         position = SkipBlanks(commandLine, position)) {
        argument.clear();
        position = ReadArgument(commandLine, position, argument);
        arguments.push_back(argument);
    }
    return arguments;
}

SuiteSwitches ReadSuiteSwitches(const std::vector<std::string>& arguments)
{
    SuiteSwitches switches;
    bool expectingThread = false;
    bool expectingToken = false;
    for (const std::string& argument : arguments) {
        CommandLineItem item;
        item.isSwitch = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        item.text = item.isSwitch ? argument.substr(1) : argument;
        bool consumed = false;
        if (item.isSwitch) {
            if (item.text == ParentThreadSwitch) {
                expectingThread = true;
                consumed = true;
            } else if (item.text == TokenSwitch) {
                expectingToken = true;
                consumed = true;
            } else {
                expectingThread = false;
            }
        } else if (expectingThread) {
            if (const auto value = SwitchValue(item.text)) {
                switches.standAlone = false;
                switches.parentThreadId = *value;
                consumed = true;
            }
            expectingThread = false;
        } else if (expectingToken) {
            if (const auto value = SwitchValue(item.text)) {
                switches.token = static_cast<WORD>(*value & 0xFFFFu);
                consumed = true;
            }
            expectingToken = false;
        }
        if (!consumed) {
            switches.otherItems.push_back(std::move(item));
        }
    }
    return switches;
}

} // namespace platform
