#include "system/toolbelt/traces/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <zlib.h>

namespace {

DWORD CrcOf(const std::string& text, DWORD initial = 0xFFFFFFFF)
{
    CCalcCRC32 crc(initial);
    return crc.CalcBlock(text.data(), static_cast<DWORD>(text.size())).GetCRC();
}

DWORD ZlibCrc(const std::string& text)
{
    return static_cast<DWORD>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

TEST(CCalcCRC32Test, AbcFromDefaultStartIsComplementOfUsualCrc)
{
    EXPECT_EQ(CrcOf("abc"), 0xCADBBE3Du);
    EXPECT_EQ(ZlibCrc("abc"), 0x352441C2u);
}

TEST(CCalcCRC32Test, AgreesWithZlibOnVariedInput)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
    }
    for (const std::string& text : {std::string(), std::string("a"), std::string("123456789"), bytes}) {
        EXPECT_EQ(CrcOf(text), ~ZlibCrc(text)) << "length " << text.size();
    }
}

TEST(CCalcCRC32Test, ChainedBlocksGiveTheSameValueAsOneBlock)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    CCalcCRC32 chained;
    chained.CalcBlock(text.data(), 4).CalcBlock(text.data() + 4, 0).CalcBlock(text.data() + 4, 30).CalcBlock(
        text.data() + 34, static_cast<DWORD>(text.size() - 34));
    EXPECT_EQ(chained.GetCRC(), CrcOf(text));
}

TEST(CCalcCRC32Test, EmptyOrNullBlockChangesNothing)
{
    CCalcCRC32 crc(0x12345678);
    crc.CalcBlock("abc", 0).CalcBlock(nullptr, 10);
    EXPECT_EQ(crc.GetCRC(), 0x12345678u);
}

TEST(CCalcCRC32Test, SetCrcKeepsTheStartValueForReset)
{
    CCalcCRC32 crc(0x11111111);
    EXPECT_EQ(crc.SetCRC(0xDEADBEEF).GetCRC(), 0xDEADBEEFu);
    EXPECT_EQ(crc.Reset().GetCRC(), 0x11111111u);
    crc.CalcBlock("x", 1);
    const CCalcCRC32 copy = crc;
    EXPECT_TRUE(copy == crc);
    EXPECT_TRUE(copy == crc.GetCRC());
    EXPECT_EQ(CCalcCRC32(copy).Reset().GetCRC(), 0x11111111u);
    EXPECT_FALSE(copy == CCalcCRC32());
}

TEST(CCalcCRC32Test, StartValueChainsCalculations)
{
    // Continuing from the value of the first half equals one calculation over the whole.
    const std::string first = "hello, ";
    const std::string second = "world";
    EXPECT_EQ(CrcOf(second, CrcOf(first)), CrcOf(first + second));
}

} // namespace
