#include "system/toolbelt/tools/SafeString.h"

#include <cstring>
#include <string_view>

namespace {

std::string_view Delimiters(const char* extraDelimiters)
{
    return extraDelimiters == nullptr ? std::string_view("") : std::string_view(extraDelimiters);
}

bool IsTerminator(char c, std::string_view extra)
{
    return c == '\t' || c == '\r' || c == '\n' || (c != '\0' && extra.find(c) != std::string_view::npos);
}

// Past a terminator; a carriage return is the first of a pair and takes the next character along
// (but never the end of the buffer).
char* PastTerminator(char* terminator)
{
    char* next = terminator + 1;
    if (*terminator == '\r' && *next != '\0') {
        ++next;
    }
    return next;
}

// Copies the quoted text that starts after the opening quote onto itself, undoubling quotes;
// stops at the closing quote, a line break or the end. Returns where reading stopped.
char* UnquoteInPlace(char* text)
{
    char* read = text;
    char* write = text;
    while (*read != '\0' && *read != '\r' && *read != '\n') {
        if (*read == '"') {
            if (read[1] != '"') {
                ++read; // the closing quote
                break;
            }
            ++read; // the first of a doubled quote
        }
        *write++ = *read++;
    }
    // Only written when the text moved, so the character at `read` is still what it was.
    if (write != read) {
        *write = '\0';
    }
    return read;
}

} // namespace

std::string SafeOutputString(const char* text, const char* extraDelimiters)
{
    if (text == nullptr) {
        return {};
    }
    const std::string_view field(text);
    const std::string_view extra = Delimiters(extraDelimiters);
    bool needsQuotes = field.find_first_of("\"\r\n") != std::string_view::npos;
    for (const char c : extra) {
        needsQuotes = needsQuotes || field.find(c) != std::string_view::npos;
    }
    if (!needsQuotes) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') {
            quoted += "\"\"";
        } else if (c == '\n') {
            quoted += ' ';
        } else if (c != '\r') {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

char* ParseSafeString(char*& cursor, const char* extraDelimiters)
{
    if (cursor == nullptr || *cursor == '\0') {
        return cursor;
    }
    const std::string_view extra = Delimiters(extraDelimiters);
    char* field = cursor;
    if (IsTerminator(*field, extra)) {
        cursor = PastTerminator(field);
        *field = '\0';
        return field;
    }

    while (*field == ' ') {
        ++field;
    }
    const bool quoted = *field == '"';
    char* scan = field;
    if (quoted) {
        ++field;
        scan = UnquoteInPlace(field);
    }
    while (*scan != '\0' && !IsTerminator(*scan, extra)) {
        ++scan;
    }
    if (*scan == '\0') {
        cursor = scan;
        return field;
    }

    char* terminator = scan;
    cursor = PastTerminator(terminator);
    if (quoted) {
        // The copied text is already terminated unless it ended exactly at the terminator.
        *terminator = '\0';
        return field;
    }
    char* end = terminator;
    while (end > field && end[-1] == ' ') {
        --end;
    }
    *end = '\0';
    return field;
}
