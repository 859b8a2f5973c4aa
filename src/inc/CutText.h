#pragma once
// Cuts a UTF-8 text to at most `limit` bytes without splitting a character, for texts that a
// contract bounds by length (log lines, error messages).
#include <cstddef>
#include <string>

inline void CutText(std::string& text, std::size_t limit)
{
    if (text.size() <= limit) {
        return;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}
