#include "system/toolbelt/sequence/IUBCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    char letter;
    int bases;
    int map;
    int complement;
};

// The code table as the suite defines it (A = 1, C = 2, G = 4, T = 8).
const std::vector<Row> Table = {
    {'A', 1, 1, 3},   {'C', 1, 2, 2},   {'G', 1, 4, 1},   {'T', 1, 8, 0},  {'R', 2, 5, 5},  {'Y', 2, 10, 4},
    {'K', 2, 12, 7},  {'M', 2, 3, 6},   {'S', 2, 6, 8},   {'W', 2, 9, 9},  {'B', 3, 14, 13}, {'D', 3, 13, 12},
    {'H', 3, 11, 11}, {'V', 3, 7, 10},  {'N', 4, 15, 14},
};

char Lower(char c)
{
    return static_cast<char>(c - 'A' + 'a');
}

TEST(IUBCodeTest, LetteredRowsAnswerTheirTableEntries)
{
    for (int index = 0; index < static_cast<int>(Table.size()); ++index) {
        const Row& row = Table[static_cast<std::size_t>(index)];
        SCOPED_TRACE(std::string(1, row.letter));
        EXPECT_EQ(IUBCODE::GetBaseIndex(row.letter), index);
        EXPECT_EQ(IUBCODE::GetBaseIndex(Lower(row.letter)), index);
        EXPECT_EQ(IUBCODE::GetBaseChar(index), row.letter);
        EXPECT_EQ(IUBCODE::GetCodeMap(row.letter), row.map);
        EXPECT_EQ(IUBCODE::GetCodeMap(Lower(row.letter)), row.map);
        EXPECT_EQ(IUBCODE::GetCodeMapForIndex(index), row.map);
        EXPECT_EQ(IUBCODE::GetBaseCharFromMap(row.map), row.letter);
        EXPECT_EQ(IUBCODE::IsHetroCode(row.letter), row.bases > 1);
        EXPECT_TRUE(IUBCODE::IsValidCode(Lower(row.letter)));
        EXPECT_EQ(IUBCODE::GetComplimentIndex(row.letter), row.complement);
        EXPECT_EQ(IUBCODE::GetComplimentChar(index), Table[static_cast<std::size_t>(row.complement)].letter);

        const IUBCODEDef def = IUBCODE::GetCodeDef(Lower(row.letter));
        EXPECT_EQ(def.nLetter, row.letter);
        EXPECT_EQ(def.nBases, row.bases);
        EXPECT_EQ(def.nBitMap, row.map);
        EXPECT_EQ(def.nComplimentIndex, row.complement);
        const IUBCODEDef byIndex = IUBCODE::GetCodeDefForIndex(index);
        EXPECT_EQ(byIndex.nLetter, row.letter);
        EXPECT_EQ(byIndex.nComplimentIndex, row.complement);

        // The member forms use the stored letter.
        const IUBCODE code(row.letter);
        EXPECT_EQ(code.GetCodeMap(), row.map);
        EXPECT_EQ(static_cast<int>(code), index);
        EXPECT_EQ(code.IsHetroCode(), row.bases > 1);
    }
}

TEST(IUBCodeTest, ComplementOfAComplementIsTheCodeItself)
{
    for (const Row& row : Table) {
        IUBCODE code(row.letter);
        code.MakeCompliment();
        code.MakeCompliment();
        EXPECT_EQ(code, IUBCODE(row.letter)) << row.letter;
    }
}

TEST(IUBCodeTest, NoCodeIsRowFifteenButNotAValidCode)
{
    const IUBCODE none;
    EXPECT_EQ(static_cast<char>(none), '\0');
    EXPECT_EQ(IUBCODE::GetBaseIndex('\0'), 15);
    EXPECT_FALSE(IUBCODE::IsValidCode('\0'));
    EXPECT_FALSE(none.IsValidCode());
    EXPECT_FALSE(none.IsHetroCode());
    EXPECT_EQ(IUBCODE::GetCodeMap('\0'), IUBCODE::InvalidMap);
    EXPECT_EQ(IUBCODE::GetCodeMapForIndex(15), 0);
    EXPECT_EQ(IUBCODE::GetBaseChar(15), '\0');
    EXPECT_EQ(IUBCODE::GetBaseCharFromMap(0), ' ');
    const IUBCODEDef def = IUBCODE::GetCodeDefForIndex(15);
    EXPECT_EQ(def.nLetter, 0);
    EXPECT_EQ(def.nBases, 0);
    EXPECT_EQ(def.nBitMap, 0);
    EXPECT_EQ(def.nComplimentIndex, 0);
    EXPECT_EQ(IUBCODE::GetMatchingString('\0', 1), "");
}

// Row 15's table entry names row 0 as its complement; taken literally a code without letter
// would turn into an A when a sequence is reverse-complemented. No code stays no code instead.
TEST(IUBCodeTest, ComplementOfNoCodeIsNoCode)
{
    EXPECT_EQ(IUBCODE::GetComplimentIndex('\0'), 15);
    EXPECT_EQ(IUBCODE::GetComplimentChar(15), '\0');
    IUBCODE none;
    none.MakeCompliment();
    EXPECT_EQ(none, IUBCODE());
}

TEST(IUBCodeTest, LookupsOutsideTheTable)
{
    EXPECT_EQ(IUBCODE::GetCodeMap('U'), -16);
    EXPECT_EQ(IUBCODE::GetCodeMap('-'), -16);
    EXPECT_EQ(IUBCODE::GetBaseIndex('U'), -1);
    EXPECT_EQ(IUBCODE::GetComplimentIndex('X'), -1);
    EXPECT_FALSE(IUBCODE::IsHetroCode('X'));
    for (int index : {-1, 16, 1000}) {
        EXPECT_EQ(IUBCODE::GetCodeMapForIndex(index), -16) << index;
        EXPECT_EQ(IUBCODE::GetBaseChar(index), '\0') << index;
        EXPECT_EQ(IUBCODE::GetComplimentChar(index), '\0') << index;
        EXPECT_EQ(IUBCODE::GetCodeDefForIndex(index).nBitMap, 0) << index;
    }
    EXPECT_EQ(IUBCODE::GetCodeDef('U').nLetter, 0);
    EXPECT_EQ(IUBCODE::GetBaseCharFromMap(16), ' ');
    EXPECT_EQ(IUBCODE::GetBaseCharFromMap(-16), ' ');
}

TEST(IUBCodeTest, MakeComplimentCases)
{
    struct Case {
        char before;
        char after;
    };
    const std::vector<Case> cases = {
        {'A', 'T'}, {'a', 'T'}, {'c', 'G'}, {'N', 'N'}, {'n', 'N'}, {'r', 'Y'}, {'K', 'M'},
        {'S', 'S'}, {'B', 'V'}, {'h', 'D'}, {'-', '-'}, {'x', 'x'}, {'U', 'U'}, {'\0', '\0'},
    };
    for (const Case& c : cases) {
        IUBCODE code(c.before);
        code.MakeCompliment();
        EXPECT_EQ(static_cast<char>(code), c.after) << "'" << c.before << "'";
    }
}

TEST(IUBCodeTest, MatchesAndContains)
{
    struct Case {
        char code;
        char letter;
        bool matches;
        bool contains;
    };
    const std::vector<Case> cases = {
        {'A', 'A', true, true},   {'A', 'R', true, false},  {'R', 'A', true, true},
        {'R', 'Y', false, false}, {'N', 'B', true, true},   {'B', 'N', true, false},
        {'A', 'C', false, false}, {'a', 'r', true, false},  {'S', 'g', true, true},
        {'A', 'U', false, false}, {'U', 'A', false, false}, {'\0', 'A', false, false},
        {'A', '\0', false, false}, {'N', 'N', true, true},
    };
    for (const Case& c : cases) {
        const IUBCODE code(c.code);
        EXPECT_EQ(code.Matches(c.letter) != FALSE, c.matches) << c.code << " / " << c.letter;
        EXPECT_EQ(code.Contains(c.letter) != FALSE, c.contains) << c.code << " / " << c.letter;
    }
}

TEST(IUBCodeTest, UnionOfCodes)
{
    struct Case {
        char code;
        char other;
        char result;
    };
    const std::vector<Case> codes = {
        {'A', 'G', 'R'}, {'A', 'C', 'M'}, {'c', 't', 'Y'}, {'R', 'Y', 'N'}, {'A', 'A', 'A'},
        {'A', 'U', '\0'}, {'U', 'A', '\0'}, {'\0', 'A', '\0'},
    };
    for (const Case& c : codes) {
        EXPECT_EQ(static_cast<char>(IUBCODE(c.code) | IUBCODE(c.other)), c.result) << c.code << c.other;
        IUBCODE inPlace(c.code);
        inPlace |= IUBCODE(c.other);
        EXPECT_EQ(static_cast<char>(inPlace), c.result) << c.code << c.other;
    }
    struct BitsCase {
        char code;
        int bits;
        char result;
    };
    const std::vector<BitsCase> bits = {
        {'A', 2, 'M'}, {'A', 0, 'A'}, {'G', 9, 'D'}, {'G', 11, 'N'}, {'A', -1, '\0'}, {'U', 1, '\0'}, {'\0', 1, '\0'},
        {'A', 16, ' '}, // no row has the map 17
    };
    for (const BitsCase& c : bits) {
        EXPECT_EQ(static_cast<char>(IUBCODE(c.code) | c.bits), c.result) << c.code << " | " << c.bits;
        IUBCODE inPlace(c.code);
        inPlace |= c.bits;
        EXPECT_EQ(static_cast<char>(inPlace), c.result) << c.code << " |= " << c.bits;
    }
}

TEST(IUBCodeTest, MatchingStrings)
{
    struct Case {
        char code;
        int upper;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {'A', 1, "ARMWDHVN"},
        {'a', 0, "armwdhvn"},
        {'T', 1, "TYKWBDHN"},
        {'G', 1, "GRKSBDVN"},
        {'N', 1, "ACGTRYKMSWBDHVN"},
        {'X', 1, ""},
        {'-', 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[IUBCODE::MatchingStringSize] = "garbage";
        EXPECT_EQ(IUBCODE::GetMatchingString(c.code, c.upper, buffer), buffer);
        EXPECT_STREQ(buffer, c.expected) << c.code;
        EXPECT_EQ(IUBCODE::GetMatchingString(c.code, c.upper), c.expected) << c.code;
    }
    EXPECT_EQ(IUBCODE::GetMatchingString('A', 1, nullptr), nullptr);
}

TEST(IUBCodeTest, ValueKeepsItsCaseAndComparesExactly)
{
    const char letter = 'g';
    const IUBCODE fromPointer(&letter);
    EXPECT_EQ(static_cast<char>(fromPointer), 'g');
    EXPECT_EQ(IUBCODE(static_cast<const char*>(nullptr)), IUBCODE());
    EXPECT_NE(IUBCODE('g'), IUBCODE('G'));
    EXPECT_TRUE(IUBCODE('g') == 'g');
    EXPECT_TRUE(IUBCODE('g') != 'G');
    EXPECT_EQ(static_cast<int>(IUBCODE('g')), 2);
    IUBCODE code;
    code = 'T';
    static_cast<char&>(code) = 'C';
    EXPECT_EQ(*static_cast<char*>(code), 'C');
}

} // namespace
