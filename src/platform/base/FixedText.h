#pragma once
// Texts in fixed character fields (the char arrays of stored records) and the text operations of
// the original string class: trims, ASCII case changes and case-insensitive comparison, spans.
// Everything works on bytes; a cut may fall inside a multi-byte UTF-8 character, exactly as the
// stored formats cut it.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Copies at most capacity - 1 bytes of `text` into `field`, terminates it and zeroes the rest of
// the field (so stored records never carry stale bytes); a capacity of 0 writes nothing. Returns
// the number of bytes copied. The lstrcpyn of this code base.
std::size_t CopyToField(char* field, std::size_t capacity, std::string_view text);

template <std::size_t N>
std::size_t CopyToField(char (&field)[N], std::string_view text)
{
    static_assert(N > 0, "a field needs room for its terminator");
    return CopyToField(field, N, text);
}

// The text of a field: up to its first NUL, or all `capacity` bytes when it has none.
std::string_view FieldText(const char* field, std::size_t capacity);

template <std::size_t N>
std::string_view FieldText(const char (&field)[N])
{
    return FieldText(field, N);
}

// Trims. Whitespace is the C isspace set (blank, tab, line feed, vertical tab, form feed,
// carriage return). The in-place forms return the string for chaining.
std::string& TrimLeft(std::string& text);
std::string& TrimLeft(std::string& text, char target);
std::string& TrimLeft(std::string& text, std::string_view targets);
std::string& TrimRight(std::string& text);
std::string& TrimRight(std::string& text, char target);
std::string& TrimRight(std::string& text, std::string_view targets);
std::string& Trim(std::string& text);
std::string& Trim(std::string& text, char target);
std::string& Trim(std::string& text, std::string_view targets);

std::string TrimLeftCopy(std::string_view text);
std::string TrimLeftCopy(std::string_view text, char target);
std::string TrimLeftCopy(std::string_view text, std::string_view targets);
std::string TrimRightCopy(std::string_view text);
std::string TrimRightCopy(std::string_view text, char target);
std::string TrimRightCopy(std::string_view text, std::string_view targets);
std::string TrimCopy(std::string_view text);
std::string TrimCopy(std::string_view text, char target);
std::string TrimCopy(std::string_view text, std::string_view targets);

// ASCII case changes; bytes outside A-Z and a-z are left alone.
std::string& MakeUpper(std::string& text);
std::string& MakeLower(std::string& text);

// _stricmp: compares byte by byte after lowering ASCII letters; <0, 0 or >0. Because letters
// are lowered, "_" (0x5F) sorts before "a" and after "Z".
int CompareNoCase(std::string_view first, std::string_view second);

// The leading part of `text` made only of bytes in `set` (SpanIncluding), or of bytes not in
// `set` (SpanExcluding).
std::string SpanIncluding(std::string_view text, std::string_view set);
std::string SpanExcluding(std::string_view text, std::string_view set);

} // namespace platform
