#include "ArchiveBytes.h"

#include <bit>
#include <string>

#include <gtest/gtest.h>

namespace dbtest {

void ArchiveBytes::Unsigned(std::uint64_t bits, int size)
{
    for (int byte = 0; byte < size; ++byte)
        bytes_.push_back(BYTE((bits >> (8 * byte)) & 0xFF));
}

ArchiveBytes& ArchiveBytes::Short(std::int16_t value)
{
    Unsigned(static_cast<std::uint16_t>(value), 2);
    return *this;
}

ArchiveBytes& ArchiveBytes::Long(std::int32_t value)
{
    Unsigned(static_cast<std::uint32_t>(value), 4);
    return *this;
}

ArchiveBytes& ArchiveBytes::Double(double value)
{
    Unsigned(std::bit_cast<std::uint64_t>(value), 8);
    return *this;
}

ArchiveBytes& ArchiveBytes::Text(std::string_view text)
{
    // 0xFFFE after the escape byte marks a UTF-16 text, so a two-byte length stops short of it.
    if (text.size() < 0xFF) {
        Unsigned(text.size(), 1);
    } else if (text.size() < 0xFFFE) {
        Unsigned(0xFF, 1);
        Unsigned(text.size(), 2);
    } else {
        Unsigned(0xFF, 1);
        Unsigned(0xFFFF, 2);
        Unsigned(text.size(), 4);
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

ArchiveBytes& ArchiveBytes::Time(const tagTIMESTAMP_STRUCT& value)
{
    Short(value.year);
    for (std::uint16_t part : {value.month, value.day, value.hour, value.minute, value.second})
        Unsigned(part, 2);
    Unsigned(value.fraction, 4);
    return *this;
}

ArchiveBytes& ArchiveBytes::Blob(const std::vector<BYTE>& bytes)
{
    Long(static_cast<std::int32_t>(bytes.size()));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ArchiveBytes& ArchiveBytes::Hex(std::string_view digits)
{
    auto value = [](char digit) { return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10; };
    std::string packed;
    for (char digit : digits)
        if (digit != ' ')
            packed += digit;
    EXPECT_EQ(packed.size() % 2, 0u) << digits;
    for (std::size_t at = 0; at + 1 < packed.size(); at += 2)
        bytes_.push_back(BYTE(value(packed[at]) * 16 + value(packed[at + 1])));
    return *this;
}

} // namespace dbtest
