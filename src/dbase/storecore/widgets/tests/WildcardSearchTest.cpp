// Wildcard matching of barcodes and names: '?' is one character, '*' any run, all else itself
// with case counting; the list filters keep identifiers with an empty field.
#include "dbase/storecore/widgets/WildcardSearch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

struct MatchCase {
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(WildcardSearchTest, MatchesTheWholeTextAgainstTheWholePattern)
{
    const std::vector<MatchCase> cases{
        {"", "", true},           {"*", "", true},           {"?", "", false},
        {"PL-100", "PL-100", true}, {"PL-100", "pl-100", false}, {"PL-100", "PL-1000", false},
        {"PL-*", "PL-", true},    {"PL-*", "PL-123", true},  {"PL-*", "pl-123", false},
        {"PL-1?", "PL-12", true}, {"PL-1??", "PL-12", false}, {"?L-12", "PL-12", true},
        {"*12", "PL-12", true},   {"*12", "PL-123", false},  {"A*B*C", "AxxBxxC", true},
        {"A*B*C", "AxxBxx", false}, {"A*B*C", "ABCBC", true}, {"**?", "x", true},
        {"*?", "", false},        {"*?*b", "ab", true},      {"*?*b", "b", false},
        {"a*a", "aaa", true},     {"a*ab", "aaab", true},    {"a*ab", "aaba", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(CWildcardSearch::Matches(c.pattern, c.text), c.matches)
            << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
    }
}

TEST(WildcardSearchTest, OnlyStarAndQuestionMarkMakeAPattern)
{
    EXPECT_TRUE(CWildcardSearch::IsPattern("PL*"));
    EXPECT_TRUE(CWildcardSearch::IsPattern("P?"));
    EXPECT_FALSE(CWildcardSearch::IsPattern("PL-[1]"));
    EXPECT_FALSE(CWildcardSearch::IsPattern(""));
}

std::vector<std::string> Field(const CObSeqIDList& list, bool barcode)
{
    std::vector<std::string> values;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        values.push_back(barcode ? id->GetObBarCode() : id->GetObName());
    }
    return values;
}

TEST(WildcardSearchTest, BarcodeFilterKeepsMatchesAndObjectsWithoutBarcodeInOrder)
{
    CObSeqIDList list;
    for (const char* barcode : {"PL-2", "QX-1", "", "PL-1", "pl-3"}) {
        list.AddTail(new CObSeqID("plate", barcode, ""));
    }
    std::string work = "left over";
    EXPECT_TRUE(CWildcardSearch::FindBarcodeIDList(list, "PL-?", work));
    EXPECT_EQ(Field(list, true), (std::vector<std::string>{"PL-2", "", "PL-1"}));
    EXPECT_TRUE(work.empty());
}

TEST(WildcardSearchTest, NameFilterKeepsMatchingNames)
{
    CObSeqIDList list;
    for (const char* name : {"Run 7", "Run 17", "run 8", "Plate"}) {
        list.AddTail(new CObSeqID(name, 0, 10001, 0));
    }
    std::string work;
    EXPECT_TRUE(CWildcardSearch::FindNameIDList(list, "Run ?", work));
    EXPECT_EQ(Field(list, false), (std::vector<std::string>{"Run 7"}));
}

TEST(WildcardSearchTest, AnEmptyListHasNothingToFilter)
{
    CObSeqIDList list;
    std::string work;
    EXPECT_FALSE(CWildcardSearch::FindBarcodeIDList(list, "*", work));
    EXPECT_FALSE(CWildcardSearch::FindNameIDList(list, "*", work));
}

} // namespace
