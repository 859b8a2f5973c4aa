#pragma once
// The byte form of an archive written value by value, as the archive members write it (numbers
// little-endian), for golden bytes that do not come from the code under test.
#include <cstdint>
#include <string_view>
#include <vector>

#include "dbase/rowbase/Odbc.h"

#include "platform/base/WinTypes.h"

namespace dbtest {

class ArchiveBytes {
public:
    ArchiveBytes& Short(std::int16_t value);
    ArchiveBytes& Long(std::int32_t value);
    ArchiveBytes& Double(double value);
    // The archive string form: the length in 1, 3 or 7 bytes, then the bytes of the text.
    ArchiveBytes& Text(std::string_view text);
    // A date-time column: year, month, day, hour, minute, second (16 bits each), fraction (32).
    ArchiveBytes& Time(const tagTIMESTAMP_STRUCT& value);
    // A blob column: its length (32 bits), then its bytes.
    ArchiveBytes& Blob(const std::vector<BYTE>& bytes);
    // Bytes given as hex digits, blanks ignored ("C9 0B 00 00").
    ArchiveBytes& Hex(std::string_view digits);

    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    void Unsigned(std::uint64_t bits, int size);

    std::vector<BYTE> bytes_;
};

} // namespace dbtest
