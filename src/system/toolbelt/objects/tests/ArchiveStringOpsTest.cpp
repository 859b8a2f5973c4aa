#include "system/toolbelt/objects/ArchiveStringOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/toolbelt/objects/MemArchive.h"

namespace {

using Bytes = std::vector<BYTE>;

template <typename Writer>
Bytes Stored(Writer write)
{
    CMemArchive archive(platform::Archive::store);
    write(archive);
    Bytes bytes;
    archive.GetData(bytes);
    return bytes;
}

struct Loader {
    explicit Loader(const Bytes& bytes) : archive(platform::Archive::load)
    {
        archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    CMemArchive archive;
};

TEST(ArchiveStringOpsTest, GoldenBytes)
{
    struct Case {
        const char* what;
        Bytes bytes;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {"wide", Stored([](platform::Archive& a) { a << std::u16string(u"A\u00e9"); }),
         {0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0xE9, 0x00}},
        {"empty wide", Stored([](platform::Archive& a) { a << std::u16string(); }), {0x00, 0x00, 0x00, 0x00}},
        {"C string", Stored([](platform::Archive& a) { a << static_cast<const char*>("ABC"); }),
         {0x03, 0x00, 0x00, 0x00, 'A', 'B', 'C'}},
        {"literal", Stored([](platform::Archive& a) { a << "AB"; }), {0x02, 0x00, 0x00, 0x00, 'A', 'B'}},
        {"null C string", Stored([](platform::Archive& a) { a << static_cast<const char*>(nullptr); }),
         {0x00, 0x00, 0x00, 0x00}},
        // A std::string keeps the archive's own one-byte length.
        {"std::string", Stored([](platform::Archive& a) { a << std::string("AB"); }), {0x02, 'A', 'B'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, c.expected) << c.what;
    }
}

TEST(ArchiveStringOpsTest, WideStringsRoundTrip)
{
    const std::u16string text = u"Probe \u03b1\U0001F600";
    Loader loader(Stored([&](platform::Archive& a) { a << text << std::u16string(); }));
    std::u16string back = u"old";
    std::u16string empty = u"old";
    loader.archive >> back >> empty;
    EXPECT_EQ(back, text);
    EXPECT_EQ(empty, u"");
}

TEST(ArchiveStringOpsTest, BoundedFieldKeepsWhatFits)
{
    Loader loader({0x0A, 0x00, 0x00, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J',
                   0x02, 0x00, 0x00, 0x00, 'K', 'L'});
    char field[8];
    std::memset(field, 'z', sizeof field);
    loader.archive >> BndChars{field, sizeof field};
    EXPECT_STREQ(field, "ABCDEFG");
    // The whole stored text was read: the next one follows.
    char next[8];
    loader.archive >> BndChars{next, sizeof next};
    EXPECT_STREQ(next, "KL");
}

TEST(ArchiveStringOpsTest, BoundedFieldWithoutRoomStillConsumesTheText)
{
    Loader loader({0x02, 0x00, 0x00, 0x00, 'A', 'B', 0x01, 0x00, 0x00, 0x00, 'C'});
    loader.archive >> BndChars{nullptr, 8};
    char field[4] = "xyz";
    loader.archive >> BndChars{field, 0};
    EXPECT_STREQ(field, "xyz");
    EXPECT_EQ(loader.archive.GetSizeOfDataRemaining(), 0u);
}

TEST(ArchiveStringOpsTest, LengthsBeyondTheDataFailAndChangeNothing)
{
    const std::vector<Bytes> narrow = {
        {0xFF, 0xFF, 0xFF, 0xFF, 'A'},
        {0x03, 0x00, 0x00, 0x00, 'A', 'B'},
        {0x03, 0x00},
    };
    for (const Bytes& bytes : narrow) {
        Loader loader(bytes);
        char field[8] = "kept";
        try {
            loader.archive >> BndChars{field, sizeof field};
            ADD_FAILURE() << "no exception";
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
        }
        EXPECT_STREQ(field, "kept");
    }
    const std::vector<Bytes> wide = {
        {0xFF, 0xFF, 0xFF, 0x7F, 'A', 0x00},
        {0x02, 0x00, 0x00, 0x00, 'A', 0x00, 'B'}, // one byte short
    };
    for (const Bytes& bytes : wide) {
        Loader loader(bytes);
        std::u16string text = u"kept";
        EXPECT_THROW(loader.archive >> text, platform::ArchiveException);
        EXPECT_EQ(text, u"kept");
    }
}

} // namespace
