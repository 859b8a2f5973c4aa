#include "platform/base/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

int SignOf(int value)
{
    return (value > 0) - (value < 0);
}

struct Case {
    std::string_view first;
    std::string_view second;
    int caseSensitive;
    int ignoringCase;
};

TEST(Collation, OrdersLikeTheUsersSortOrder)
{
    const Case cases[] = {
        {"Alpha", "Beta", -1, -1},
        {"alpha", "Beta", -1, -1}, // as bytes 'a' > 'B'; collation looks at the letter first
        {"a", "A", -1, 0}, // lower case first, and a difference only when case counts
        {"A", "b", -1, -1},
        {"Sample", "sample", 1, 0},
        {"Sample", "Sample", 0, 0},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"Run10", "Run9", -1, -1}, // digit by digit, no numeric order
        {"9", "A", -1, -1}, // digits before letters
        {"A_B", "AB", -1, -1}, // punctuation before letters
        {"A B", "A_B", -1, -1}, // blanks before punctuation
        {"a", "\xC3\xA1", -1, -1}, // accents count at both strengths
        {"\xC3\xA1", "b", -1, -1},
        {"\xC3\x84rger", "\xC3\xA4rger", 1, 0},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(SignOf(CollateCompare(item.first, item.second)), item.caseSensitive)
            << item.first << " vs " << item.second;
        EXPECT_EQ(SignOf(CollateCompare(item.second, item.first)), -item.caseSensitive)
            << item.second << " vs " << item.first;
        EXPECT_EQ(SignOf(CollateCompareNoCase(item.first, item.second)), item.ignoringCase)
            << item.first << " vs " << item.second;
    }
}

TEST(Collation, SortsAListOfNames)
{
    std::vector<std::string> names = {"beta", "Alpha", "alpha", "Beta", "_draft", "10", "2"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CollateCompare(a, b) < 0; });
    const std::vector<std::string> expected = {"_draft", "10", "2", "alpha", "Alpha", "beta", "Beta"};
    EXPECT_EQ(names, expected);
}

TEST(Collation, DamagedTextAndEmbeddedNulsDoNotBreakIt)
{
    EXPECT_NE(CollateCompare("A\xFF", "A"), 0);
    EXPECT_EQ(CollateCompare("A\xFF", "A\xFF"), 0);
    EXPECT_EQ(CollateCompare(std::string_view("a\0b", 3), std::string_view("a\0b", 3)), 0);
}

TEST(Collation, AnswersTheSameOnManyThreads)
{
    std::vector<int> wrongAnswers(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < wrongAnswers.size(); ++index) {
        threads.emplace_back([&wrongAnswers, index] {
            for (int round = 0; round < 2000; ++round) {
                if (CollateCompare("alpha", "Beta") >= 0 || CollateCompareNoCase("ALPHA", "alpha") != 0) {
                    ++wrongAnswers[index];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::count(wrongAnswers.begin(), wrongAnswers.end(), 0), static_cast<long>(wrongAnswers.size()));
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TEST(FoldCase, NamesDifferingOnlyInCaseBecomeOneKey)
{
    EXPECT_EQ(FoldCase("DATABASE"), FoldCase("Database"));
    EXPECT_EQ(FoldCase("\xC3\x84rger"), FoldCase("\xC3\xA4RGER")); // A-umlaut and a-umlaut
    EXPECT_NE(FoldCase("Dye1"), FoldCase("Dye2"));
}

} // namespace
} // namespace platform
