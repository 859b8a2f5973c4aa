#include "system/toolbelt/output/TextBuf.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(TextBufTest, ConstructionCapacities)
{
    EXPECT_EQ(CTextBuf(0U).GetCapacity(), 128u);
    EXPECT_EQ(CTextBuf(40U).GetCapacity(), 40u);
    CTextBuf empty("");
    EXPECT_EQ(empty.GetCapacity(), 128u);
    EXPECT_TRUE(empty.IsEmpty());
    CTextBuf null(static_cast<const char*>(nullptr));
    EXPECT_STREQ(null.GetText(), "");
    const std::string longText(300, 'x');
    CTextBuf big(longText);
    EXPECT_EQ(big.GetCapacity(), 301u);
    EXPECT_EQ(big.GetText(), longText);
    CTextBuf copy(big);
    EXPECT_EQ(copy.GetText(), longText);
    EXPECT_NE(copy.GetText(), big.GetText());
}

TEST(TextBufTest, ReserveGrowsOrCuts)
{
    CTextBuf text("kept");
    text.Reserve(200);
    EXPECT_EQ(text.GetCapacity(), 200u);
    EXPECT_STREQ(text.GetText(), "kept");

    CTextBuf big(300U);
    const std::string full(250, 'a');
    big.Assign(full.c_str());
    big.Reserve(200);
    EXPECT_EQ(big.GetCapacity(), 300u);
    EXPECT_EQ(big.GetText(), full.substr(0, 199));
    big.Reserve(10); // counts as 128
    EXPECT_EQ(big.GetLength(), 127);
    EXPECT_EQ(big.GetCapacity(), 300u);
}

TEST(TextBufTest, AssignAndAppendGrowAsNeeded)
{
    CTextBuf text(0U);
    const std::string longText(500, 'b');
    EXPECT_EQ(std::string(text.Assign(longText.c_str())), longText);
    EXPECT_GE(text.GetCapacity(), 501u);
    text.Assign(nullptr);
    EXPECT_TRUE(text.IsEmpty());

    text.Assign("abc");
    text.Assign(text.GetText() + 1); // from its own block
    EXPECT_STREQ(text.GetText(), "bc");

    CTextBuf small("");
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        small.Append("xyz");
        expected += "xyz";
    }
    EXPECT_EQ(small.GetText(), expected);
    small.Append(small.GetText()); // doubles itself even while growing
    EXPECT_EQ(small.GetLength(), 600);
}

TEST(TextBufTest, NumberAppendsUseCLocaleForms)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a comma locale when installed; harmless otherwise
    CTextBuf text("");
    text.Append(1.5);
    text.Append(" ");
    text.Append(2.25f);
    text.Append(" ");
    text.Append(4000000000U);
    text.Append(" ");
    text.Append(-17);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(text.GetText(), "1.500000 2.250000 4000000000 -17");
}

TEST(TextBufTest, FormatFamily)
{
    CTextBuf text("old");
    text.Format("%s=%d", "n", 42);
    EXPECT_STREQ(text.GetText(), "n=42");
    text.Format(nullptr);
    EXPECT_TRUE(text.IsEmpty());
    text.Format("ab");
    text.AppendFormat("[%05.1f]", 3.14159);
    EXPECT_STREQ(text.GetText(), "ab[003.1]");
    const CTextBuf made = CTextBuf::Printf("%x-%s", 255U, "z");
    EXPECT_STREQ(made.GetText(), "ff-z");

    // A result longer than any room grows the block, nothing is cut.
    const std::string longText(3000, 'q');
    text.Format("<%s>", longText.c_str());
    EXPECT_EQ(text.GetLength(), 3002);
    EXPECT_EQ(CTextBuf::Printf("%s", longText.c_str()).GetLength(), 3000);
}

TEST(TextBufTest, ScanConvertsFields)
{
    CTextBuf text("12 -34");
    int a = 0;
    int b = 0;
    EXPECT_EQ(text.Scan("%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -34);

    CTextBuf number("2.5 rest");
    double d = 0;
    char word[8] = {};
    EXPECT_EQ(number.Scan("%lf %7s", &d, word), 2);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_STREQ(word, "rest");

    CTextBuf bad("abc");
    EXPECT_EQ(bad.Scan("%d", &a), 0);
    CTextBuf empty("");
    EXPECT_EQ(empty.Scan("%d", &a), 0); // input failure counts as nothing converted
    EXPECT_EQ(text.Scan(nullptr), 0);
}

TEST(TextBufTest, ScanIsSafeAcrossThreads)
{
    std::vector<std::thread> threads;
    std::vector<int> sums(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &sums] {
            for (int i = 0; i < 200; ++i) {
                CTextBuf text = CTextBuf::Printf("%d %d", t, i);
                int x = -1;
                int y = -1;
                if (text.Scan("%d %d", &x, &y) == 2 && x == t && y == i) {
                    ++sums[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(sums, std::vector<int>(4, 200));
}

TEST(TextBufTest, Trim)
{
    struct Case {
        const char* input;
        int flags;
        const char* expected;
    };
    const Case cases[] = {
        {" \b\tword \n", 3, "word"},
        {"\fword", 1, "\fword"},
        {"\fword\f", 2, "\fword"},
        {"\r\n word  ", 1, "word  "},
        {"  word \t\v", 2, "  word"},
        {" \t ", 3, ""},
        {" a ", 0, " a "},
    };
    for (const Case& c : cases) {
        CTextBuf text(c.input);
        text.Trim(c.flags);
        EXPECT_STREQ(text.GetText(), c.expected) << "flags " << c.flags;
    }
}

TEST(TextBufTest, ComparisonsAndEmpty)
{
    CTextBuf text("beta");
    EXPECT_TRUE(text.Equals("beta"));
    EXPECT_FALSE(text.Equals("Beta"));
    EXPECT_TRUE(text.LessThan("gamma"));
    EXPECT_FALSE(text.LessThan("alpha"));
    EXPECT_FALSE(text.LessThan("beta"));
    EXPECT_FALSE(text.Equals(nullptr));
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(text.Equals(nullptr));
    EXPECT_EQ(text.GetLength(), 0);

    CTextBuf other("x");
    other = text;
    EXPECT_TRUE(other.IsEmpty());
    other = std::string("from string");
    EXPECT_STREQ(other.GetText(), "from string");
}

TEST(TextBufTest, DetachHandsOverTheBlock)
{
    CTextBuf text(300U);
    text.Assign("payload");
    const char* before = text.GetText();
    int length = -1;
    std::unique_ptr<char[]> block = text.Detach(&length);
    EXPECT_EQ(block.get(), before);
    EXPECT_STREQ(block.get(), "payload");
    EXPECT_EQ(length, 7);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetCapacity(), 300u);
    text.Append("again");
    EXPECT_STREQ(text.GetText(), "again");
    EXPECT_STREQ(text.Detach(nullptr).get(), "again");
}

} // namespace
