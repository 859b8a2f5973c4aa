#include "platform/base/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Roots.h"
#include "platform/base/TempFile.h"

namespace platform {
namespace {

class TextFileTest : public testing::Test {
protected:
    std::string Path() const { return folder_.PathOf("text.txt"); }

    void Put(const std::string& content) const { std::ofstream(Path(), std::ios::binary) << content; }

    std::string Contents() const
    {
        std::ifstream stream(Path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> Lines(UINT extraFlags = 0) const
    {
        TextFile file(Path(), File::modeRead | extraFlags);
        std::vector<std::string> lines;
        std::string line = "not cleared";
        while (file.ReadString(line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(line, "");
        return lines;
    }

    TempFolder folder_{WritableRoot().string(), "text-"};
};

TEST_F(TextFileTest, WriteStringEndsLinesWithCarriageReturnLineFeed)
{
    {
        TextFile file(Path(), File::modeCreate | File::modeWrite | File::typeText);
        file.WriteString("first\nsecond\r\n");
        file.WriteString("third\r");
        file.WriteString("\n\nlast");
    }
    EXPECT_EQ(Contents(), "first\r\nsecond\r\nthird\r\n\r\nlast");
}

TEST_F(TextFileTest, TypeBinaryWritesAndReadsTextUnchanged)
{
    {
        TextFile file(Path(), File::modeCreate | File::modeWrite | File::typeBinary);
        file.WriteString("a\nb\r\n");
    }
    EXPECT_EQ(Contents(), "a\nb\r\n");
    EXPECT_EQ(Lines(File::typeBinary), (std::vector<std::string>{"a", "b\r"}));
}

TEST_F(TextFileTest, ReadStringDropsLineBreaksAndKeepsALastLineWithoutOne)
{
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"doubled\r\r\nend\r", {"doubled", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Put(c.content);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(TextFileTest, LinesLongerThanTheBufferArriveWhole)
{
    const std::string longLine(200000, 'L');
    Put("short\r\n" + longLine + "\r\nafter");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"short", longLine, "after"}));
}

TEST_F(TextFileTest, BufferedWritesShowInPositionLengthAndLaterReads)
{
    TextFile file(Path(), File::modeCreate | File::modeReadWrite);
    file.WriteString("alpha\nbeta\n");
    EXPECT_EQ(file.GetPosition(), 13u);
    EXPECT_EQ(file.GetLength(), 13u);
    file.SeekToBegin();
    std::string line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "alpha");
    EXPECT_EQ(file.GetPosition(), 7u);
    // Writing after reading continues where the reader stands, not where the read-ahead ended.
    file.WriteString("BETA\n");
    file.Close();
    EXPECT_EQ(Contents(), "alpha\r\nBETA\r\n");
}

} // namespace
} // namespace platform
