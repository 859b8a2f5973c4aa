#pragma once
// Field forms shared by the versioned records of the analysis parameters and calibrations.
// Readers refuse what would not fit the field it fills, so a damaged record is reported instead
// of cut silently and read on from the wrong place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Archive.h"

namespace recordfields {

// A counted string of at most `maxLength` bytes; a longer one raises ArchiveException(badSchema).
std::string ReadBoundedString(platform::Archive& archive, std::size_t maxLength);

// A 32-bit count that the remaining bytes can hold (each element at least `minElementSize`);
// otherwise the record ended early: ArchiveException(endOfFile).
std::int32_t ReadElementCount(platform::Archive& archive, std::size_t minElementSize);

// Count and strings, the count as 16 bits (0xFFFF and 32 bits from 0xFFFF on).
void WriteStringList(platform::Archive& archive, const std::vector<std::string>& list);
std::vector<std::string> ReadStringList(platform::Archive& archive);

// The version number of a record of a kind no known reader matches.
[[noreturn]] void RaiseBadRecord();

} // namespace recordfields
