#pragma once
// Texts archived with a 32-bit length, the form of the fragment-analysis objects (the platform
// archive's own string form, with its 1-, 3- or 7-byte length, is Archive::operator<<):
// - a wide string: the count of UTF-16 units, then each unit as 16 bits;
// - a C string: its length, then its bytes without terminator;
// - BndChars reads such a C string into a caller's fixed character buffer.
//
// Including this header makes `archive << "literal"` (and any char pointer) take the 32-bit form,
// because the free operator for const char* is a better match than the archive's string_view
// member; texts held in std::string keep the archive's own form.
#include <cstddef>
#include <string>

#include "platform/base/Archive.h"

// A caller's character buffer and its capacity in bytes, terminator included.
struct BndChars {
    char* buffer;
    std::size_t capacity;
};

platform::Archive& operator<<(platform::Archive& archive, const std::u16string& text);
// Reads any length the archive states, as long as its bytes are there; raises
// ArchiveException(endOfFile) otherwise, leaving `text` as it was.
platform::Archive& operator>>(platform::Archive& archive, std::u16string& text);
// A null text is written as length 0.
platform::Archive& operator<<(platform::Archive& archive, const char* text);
// Reads the whole stored text and keeps at most capacity - 1 bytes of it, terminated; a null
// buffer or zero capacity keeps nothing. Raises ArchiveException(endOfFile) when the stored
// length runs past the data, leaving the buffer as it was.
platform::Archive& operator>>(platform::Archive& archive, const BndChars& field);
