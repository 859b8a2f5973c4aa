#include "system/toolbelt/output/FontDef.h"

#include <gtest/gtest.h>

#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace toolbelt_test {
namespace {

std::vector<BYTE> FontBytes(const std::string& face, DWORD size, DWORD weight, DWORD italic, DWORD underline)
{
    std::vector<BYTE> bytes;
    Put32(bytes, 310);
    PutText(bytes, face);
    Put32(bytes, size);
    Put32(bytes, weight);
    Put32(bytes, italic);
    Put32(bytes, underline);
    return bytes;
}

TEST(FontDefTest, DefaultIsStoredAsVersion310)
{
    FontDef font;
    const std::vector<BYTE> expected = {0x36, 0x01, 0x00, 0x00, 0x05, 'A', 'r', 'i', 'a', 'l', 0x64, 0x00, 0x00,
                                        0x00, 0x90, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Archived(font), expected);
}

TEST(FontDefTest, RoundTripKeepsEveryField)
{
    FontDef font("Courier New", 120, 700, 1, 0x101);
    const std::vector<BYTE> bytes = Archived(font);
    EXPECT_EQ(bytes, FontBytes("Courier New", 120, 700, 1, 0x101));
    FontDef read;
    EXPECT_EQ(ReadFrom(read, bytes), bytes.size());
    EXPECT_EQ(read, font);
}

TEST(FontDefTest, OtherVersionReadsNothingFurther)
{
    std::vector<BYTE> bytes = FontBytes("Times", 80, 400, 0, 0);
    bytes[0] = 0x37; // 311
    FontDef read("Kept", 90, 700, 1, 1);
    EXPECT_EQ(ReadFrom(read, bytes), 4u);
    EXPECT_EQ(read, FontDef("Kept", 90, 700, 1, 1));
}

} // namespace
} // namespace toolbelt_test
