#include "system/toolbelt/tools/RegExp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace {

using Text = std::optional<std::string>;

// Takes over a text returned by CRegExp (released with delete[]).
Text Take(char* text) {
    std::unique_ptr<char[]> owned(text);
    if (!owned)
        return std::nullopt;
    return std::string(owned.get());
}

Text Tagged(const CRegExp& re, int group) {
    return Take(re.GetTaggedString(group));
}

Text Replaced(const CRegExp& re, const char* pattern) {
    return Take(re.GetReplaceString(pattern));
}

struct MatchCase {
    const char* expression;
    const char* text;
    int offset;
    int length;
    std::vector<std::pair<int, Text>> groups;  // group number, expected text (nullopt: none)
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << '/' << c.expression << "/ on \"" << c.text << '"';
}

class RegExpMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegExpMatchTest, FindsTheFirstMatchWithItsGroups) {
    const MatchCase& c = GetParam();
    CRegExp re;
    char error[64] = "";
    ASSERT_EQ(re.RegComp(c.expression, 0, error), TRUE) << error;
    EXPECT_EQ(re.RegFind(c.text), c.offset);
    EXPECT_EQ(re.GetFindLen(), c.length);
    if (c.offset >= 0) {
        EXPECT_EQ(Tagged(re, 0), c.length > 0 ? Text(std::string(c.text + c.offset, static_cast<size_t>(c.length))) : std::nullopt);
    }
    for (const auto& [group, expected] : c.groups)
        EXPECT_EQ(Tagged(re, group), expected) << "group " << group;
}

const Text kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Atoms, RegExpMatchTest,
    ::testing::Values(
        MatchCase{"abc", "xxabcxx", 2, 3, {}},
        MatchCase{"abc", "ab abd", -1, 0, {}},
        MatchCase{".", "xyz", 0, 1, {}},
        MatchCase{"a.c", "abxadc", 3, 3, {}},
        MatchCase{"a.c", "ac", -1, 0, {}},
        MatchCase{"[bcd]+", "axcdbz", 2, 3, {}},
        MatchCase{"[^a-c]+", "abcxyzab", 3, 3, {}},
        MatchCase{"[]x]+", "ab]x]c", 2, 3, {}},         // ] first is a member
        MatchCase{"[-a]+", "b-a-c", 1, 3, {}},          // - first is a member
        MatchCase{"[a-]+", "xa-a", 1, 3, {}},           // - last is a member
        MatchCase{"[^]a]+", "]]abc]", 3, 2, {}},
        MatchCase{"[a-a]", "bab", 1, 1, {}},
        MatchCase{"[.*]+", "ab*.c", 2, 2, {}},          // no special characters inside brackets
        MatchCase{"a\\.c", "abc a.c", 4, 3, {}},
        MatchCase{"\\(\\)", "f()", 1, 2, {}},
        MatchCase{"\\n", "x\nn", 2, 1, {}},             // no class escapes: \n is n
        MatchCase{"\\\\", "a\\b", 1, 1, {}},
        MatchCase{"^ab", "abab", 0, 2, {}},
        MatchCase{"^ab", "xab", -1, 0, {}},
        MatchCase{"ab$", "abab", 2, 2, {}},
        MatchCase{"$", "abc", 3, 0, {}},
        MatchCase{"x|^a", "ba", -1, 0, {}},             // ^ only at the start of the text
        MatchCase{"x|^a", "ab", 0, 1, {}},
        MatchCase{"a^b", "a^b ab", -1, 0, {}}));

INSTANTIATE_TEST_SUITE_P(
    Pieces, RegExpMatchTest,
    ::testing::Values(
        MatchCase{"ab*c", "ac", 0, 2, {}},
        MatchCase{"ab*c", "xabbbc", 1, 5, {}},
        MatchCase{"ab+c", "ac abc", 3, 3, {}},
        MatchCase{"ab?c", "abbc ac", 5, 2, {}},
        MatchCase{"abc*", "abccc", 0, 5, {}},           // the quantifier takes only the c
        MatchCase{"abc*", "ab", 0, 2, {}},
        MatchCase{"a*", "aaa", 0, 3, {}},
        MatchCase{"a*", "baaa", 0, 0, {}},              // the empty match at 0 comes first
        MatchCase{"x*y", "aaa", -1, 0, {}},
        MatchCase{"a.*b", "axxbyyb", 0, 7, {}},         // greedy, then backs off
        MatchCase{"a*ab", "aaab", 0, 4, {}},
        MatchCase{"[0-9]+\\.[0-9]*", "v 12.5x", 2, 4, {}},
        MatchCase{"(ab)*c", "ababc", 0, 5, {{1, "ab"}}},
        MatchCase{"(a|b)*c", "abc", 0, 3, {{1, "b"}}},   // the last repetition
        MatchCase{"(ab)+", "xababy", 1, 4, {{1, "ab"}}},
        MatchCase{"(ab)?c", "abc", 0, 3, {{1, "ab"}}},
        MatchCase{"(ab)?c", "c", 0, 1, {{1, kNone}}},
        MatchCase{"(a|b)+b", "aabb", 0, 4, {{1, "b"}}}));

INSTANTIATE_TEST_SUITE_P(
    AlternativesAndGroups, RegExpMatchTest,
    ::testing::Values(
        MatchCase{"(a|ab)c", "abc", 0, 3, {{1, "ab"}}},
        MatchCase{"cat|dog", "hotdog", 3, 3, {}},
        MatchCase{"a|b|c", "xxc", 2, 1, {}},
        MatchCase{"ab|a", "ab", 0, 2, {}},              // the first alternative wins
        MatchCase{"(a|)b", "b", 0, 1, {{1, kNone}}},     // an empty group gives no text
        MatchCase{"a(b*)c", "xabbbcy", 1, 5, {{1, "bbb"}, {2, kNone}}},
        MatchCase{"((a)(b))c", "abc", 0, 3, {{1, "ab"}, {2, "a"}, {3, "b"}}},
        MatchCase{"(a)(b)(c)(d)(e)(f)(g)(h)(i)", "abcdefghi", 0, 9, {{1, "a"}, {9, "i"}}},
        MatchCase{"x(y)|z", "z", 0, 1, {{1, kNone}}}));

TEST(RegExpTest, NoMatchLeavesNothingBehind) {
    CRegExp re;
    ASSERT_TRUE(re.RegComp("a(b)", 0, nullptr));
    ASSERT_EQ(re.RegFind("ab"), 0);
    EXPECT_EQ(re.RegFind("xx"), -1);
    EXPECT_EQ(re.GetFindLen(), 0);
    EXPECT_EQ(Tagged(re, 0), kNone);
    EXPECT_EQ(Replaced(re, "&"), kNone);
    const char* start = "set";
    const char* stop = "set";
    re.GetFindStartStop(start, stop);
    EXPECT_EQ(start, nullptr);
    EXPECT_EQ(stop, nullptr);
    EXPECT_EQ(re.RegFind(nullptr), -1);
}

TEST(RegExpTest, TaggedStringsStayValidAfterTheTextIsGone) {
    CRegExp re;
    ASSERT_TRUE(re.RegComp("([a-z]+)=([0-9]+)", 0, nullptr));
    {
        std::string line = "  key=42;";
        ASSERT_EQ(re.RegFind(line.c_str()), 2);
        const char* start = nullptr;
        const char* stop = nullptr;
        re.GetFindStartStop(start, stop);
        EXPECT_EQ(start, line.c_str() + 2);
        EXPECT_EQ(stop, line.c_str() + 8);
        line.assign(100, 'x');
    }
    EXPECT_EQ(Tagged(re, 1), Text("key"));
    EXPECT_EQ(Tagged(re, 2), Text("42"));
    EXPECT_EQ(Tagged(re, -1), kNone);
    EXPECT_EQ(Tagged(re, 10), kNone);
}

TEST(RegExpTest, ReplaceStringSubstitutesMatchAndGroups) {
    CRegExp re;
    ASSERT_TRUE(re.RegComp("a(b*)c", 0, nullptr));
    ASSERT_EQ(re.RegFind("xabbbcy"), 1);
    EXPECT_EQ(Replaced(re, "<&>"), Text("<abbbc>"));
    EXPECT_EQ(Replaced(re, "\\1-\\0"), Text("bbb-abbbc"));
    EXPECT_EQ(Replaced(re, "[\\2]"), Text("[]"));           // a group that took no part
    EXPECT_EQ(Replaced(re, "\\\\ \\& \\x \\"), Text("\\ & \\x \\"));
    EXPECT_EQ(Replaced(re, ""), Text(""));
    EXPECT_EQ(Replaced(re, nullptr), kNone);

    ASSERT_TRUE(re.RegComp("b*", 0, nullptr));
    ASSERT_EQ(re.RegFind("xyz"), 0);
    EXPECT_EQ(Replaced(re, "<&>"), Text("<>"));              // an empty match is still a match
}

struct RangeCase {
    const char* expression;
    int foldInCompile;
    const char* text;
    int start;
    int end;
    int foldInSearch;
    int forward;   // RegFind
    int backward;  // ReverseRegFind
    int backwardLength;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << '/' << c.expression << "/ on \"" << c.text << "\" [" << c.start << ',' << c.end << ']';
}

class RegExpRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RegExpRangeTest, SearchesOnlyTheRangeBothWays) {
    const RangeCase& c = GetParam();
    CRegExp re;
    ASSERT_TRUE(re.RegComp(c.expression, c.foldInCompile, nullptr));
    EXPECT_EQ(re.RegFind(c.text, c.start, c.end, c.foldInSearch), c.forward);
    EXPECT_EQ(re.ReverseRegFind(c.text, c.start, c.end, c.foldInSearch), c.backward);
    EXPECT_EQ(re.GetFindLen(), c.backwardLength);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RegExpRangeTest,
    ::testing::Values(
        RangeCase{"abc", 0, "abcabc", 0, 5, 0, 0, 3, 3},
        RangeCase{"abc", 0, "abcxxxxxx", 0, 8, 0, 0, 0, 3},
        RangeCase{"^a", 0, "aaaa", 0, 3, 0, 0, 3, 1},        // ^ holds at the start of each trial
        RangeCase{"abc", 0, "abcabcabc", 2, 8, 0, 3, 6, 3},
        // The backward search halves the range and cuts the text at each split, so a match
        // across the first split (here at 3 of "abcabcabc" within 1..7) is not seen.
        RangeCase{"abc", 0, "abcabcabc", 1, 7, 0, 3, -1, 0},
        RangeCase{"abc", 0, "abcabc", 1, 5, 0, 3, 3, 3},
        RangeCase{"c$", 0, "abcabc", 0, 2, 0, 2, 2, 1},      // $ at the end of the range
        RangeCase{"^b", 0, "abcabc", 1, 5, 0, 1, 1, 1},      // ^ at the start of the range
        RangeCase{"abc", 0, "xxxxabc", -5, 100, 0, 4, 4, 3}, // clipped to the text
        RangeCase{"b+", 0, "abbxbbbx", 0, 7, 0, 1, 6, 1},
        RangeCase{"x[0-9]+", 0, "x1 x22 x3", 0, 8, 0, 0, 7, 2},
        RangeCase{"abc", 1, "xxABCaBc", 0, 7, 1, 2, 5, 3},   // folded both ways
        RangeCase{"abc", 1, "xxabc", 0, 4, 0, -1, -1, 0},    // folded expression, unfolded text
        RangeCase{"abc", 0, "abcabc", 4, 2, 0, -1, -1, 0},   // end before start
        RangeCase{"abc", 0, "abc", 3, 5, 0, -1, -1, 0},      // start past the text
        RangeCase{"abc", 0, "", 0, 5, 0, -1, -1, 0},
        RangeCase{"q", 0, "abcabc", 0, 5, 0, -1, -1, 0}));

TEST(RegExpTest, CaseFoldingAppliesToTheExpressionAndTheRangedText) {
    CRegExp re;
    ASSERT_TRUE(re.RegComp("a[b-d]+", 1, nullptr));
    EXPECT_EQ(re.RegFind("xABC", 0, 3, 1), 1);
    EXPECT_EQ(re.RegFind("xaBc", 0, 3, 1), 1);
    EXPECT_EQ(Tagged(re, 0), Text("ABC"));  // the folded copy is what was searched
    EXPECT_EQ(re.RegFind("xabc"), -1);      // the plain search does not fold
    EXPECT_EQ(re.RegFind("xABC"), 1);
}

TEST(RegExpTest, RangedSearchesPointIntoTheirOwnCopy) {
    CRegExp re;
    ASSERT_TRUE(re.RegComp("(b+)c", 0, nullptr));
    std::string text = "abcabbc";
    ASSERT_EQ(re.ReverseRegFind(text.c_str(), 0, 6, 0), 5);  // the match that starts last
    text.assign(7, '-');
    const char* start = nullptr;
    const char* stop = nullptr;
    re.GetFindStartStop(start, stop);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::string(start, stop), "bc");
    EXPECT_EQ(Tagged(re, 1), Text("b"));
    EXPECT_EQ(Replaced(re, "[\\1]"), Text("[b]"));
}

TEST(RegExpTest, NothingCompiledFindsNothing) {
    CRegExp re;
    EXPECT_EQ(re.RegFind("abc"), -1);
    EXPECT_EQ(re.RegFind("abc", 0, 2, 0), -1);
    EXPECT_EQ(re.ReverseRegFind("abc", 0, 2, 0), -1);
    char error[64] = "untouched";
    EXPECT_EQ(re.RegComp("(", 0, error), FALSE);
    EXPECT_EQ(re.RegFind(""), -1);
    EXPECT_EQ(re.RegComp(nullptr, 0, error), FALSE);
    EXPECT_EQ(re.RegComp("", 0, error), FALSE);
    EXPECT_STREQ(error, "Unterminated ()");  // null and empty expressions leave no message
}

TEST(RegExpTest, FailedCompilationKeepsThePreviousProgram) {
    CRegExp re;
    ASSERT_TRUE(re.RegComp("^b+", 0, nullptr));
    EXPECT_EQ(re.RegComp("b[", 0, nullptr), FALSE);
    EXPECT_EQ(re.RegFind("bbx"), 0);
    EXPECT_EQ(re.GetFindLen(), 2);
    EXPECT_EQ(re.RegFind("abb"), -1);  // still anchored
}

struct ErrorCase {
    std::string expression;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << '/' << c.expression.substr(0, 40) << '/';
}

class RegExpErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RegExpErrorTest, RefusesTheExpressionWithItsMessage) {
    CRegExp re;
    char error[43];
    std::memset(error, 'Z', sizeof error);
    EXPECT_EQ(re.RegComp(GetParam().expression.c_str(), 0, error), FALSE);
    EXPECT_STREQ(error, GetParam().message);
    EXPECT_EQ(re.RegFind("a(b)c*"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, RegExpErrorTest,
    ::testing::Values(
        ErrorCase{"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "Too many ()."},
        ErrorCase{"((((((((((a))))))))))", "Too many ()."},
        ErrorCase{"a)", "Unmatched ()"},
        ErrorCase{"a|b)c", "Unmatched ()"},
        ErrorCase{"(a", "Unterminated ()"},
        ErrorCase{"((a)", "Unterminated ()"},
        ErrorCase{"(a*)*", "*+ operand could be empty"},
        ErrorCase{"(a|)+", "*+ operand could be empty"},
        ErrorCase{"^*", "*+ operand could be empty"},
        ErrorCase{"a**", "Nested *?+"},
        ErrorCase{"a?+", "Nested *?+"},
        ErrorCase{"*a", "?+* follows nothing"},
        ErrorCase{"a|+b", "?+* follows nothing"},
        ErrorCase{"(?)", "?+* follows nothing"},
        ErrorCase{"[abc", "Unmatched []"},
        ErrorCase{"[]", "Unmatched []"},
        ErrorCase{"[z-a]", "Invalid [] range"},
        ErrorCase{"ab\\", "trailing \\"},
        // offsets between nodes are 16 bits wide
        ErrorCase{std::string(70000, 'a'), "Regexp too big."}));

TEST(RegExpTest, LongTextsDoNotExhaustTheStack) {
    // Every repetition of a group adds backtracking state; it lives on the heap.
    CRegExp re;
    ASSERT_TRUE(re.RegComp("(a|b)*c", 0, nullptr));
    const std::string text = std::string(300000, 'a') + "c";
    EXPECT_EQ(re.RegFind(text.c_str()), 0);
    EXPECT_EQ(re.GetFindLen(), 300001);
    EXPECT_EQ(Tagged(re, 1), Text("a"));
}

TEST(RegExpTest, SearchNeedingTooMuchBacktrackingStateIsGivenUp) {
    CRegExp re;
    char error[43] = "";
    ASSERT_TRUE(re.RegComp("(a)*b", 0, error));
    const std::string text = std::string(2000000, 'a') + "b";
    EXPECT_EQ(re.RegFind(text.c_str()), -1);
    EXPECT_STREQ(error, "Regexp too complex.");
    EXPECT_EQ(re.GetFindLen(), 0);
    EXPECT_EQ(re.RegFind("xxaab"), 2);  // the object stays usable
    EXPECT_EQ(re.GetFindLen(), 3);
}

TEST(RegExpTest, SearchTakingTooManyStepsIsGivenUp) {
    // Nested repetitions that cannot end in a match try exponentially many ways to split the text.
    CRegExp re;
    char error[43] = "";
    ASSERT_TRUE(re.RegComp("(..+.*b*)+c", 0, error));
    EXPECT_EQ(re.RegFind("abababababababababababababababababab"), -1);
    EXPECT_STREQ(error, "Regexp too complex.");
    EXPECT_EQ(re.RegFind("abababc"), 0);
    EXPECT_EQ(re.GetFindLen(), 7);
}

}  // namespace
