#include "system/toolbelt/sequence/IUBCode.h"

namespace {

constexpr int LetteredRows = 15;

constexpr IUBCODEDef CodeTable[IUBCODE::TableSize] = {
    {'A', 1, 1, 3},   {'C', 1, 2, 2},   {'G', 1, 4, 1},   {'T', 1, 8, 0},
    {'R', 2, 5, 5},   {'Y', 2, 10, 4},  {'K', 2, 12, 7},  {'M', 2, 3, 6},
    {'S', 2, 6, 8},   {'W', 2, 9, 9},   {'B', 3, 14, 13}, {'D', 3, 13, 12},
    {'H', 3, 11, 11}, {'V', 3, 7, 10},  {'N', 4, 15, 14}, {0, 0, 0, 0},
};

char ToUpper(char letter)
{
    return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
}

char ToLower(char letter)
{
    return (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Row of a letter among the fifteen lettered rows, or -1.
int LetteredRow(char letter)
{
    const char upper = ToUpper(letter);
    if (upper == '\0') {
        return -1;
    }
    for (int row = 0; row < LetteredRows; ++row) {
        if (CodeTable[row].nLetter == upper) {
            return row;
        }
    }
    return -1;
}

bool IsTableIndex(int index)
{
    return index >= 0 && index < IUBCODE::TableSize;
}

} // namespace

int IUBCODE::GetCodeMap(char letter)
{
    const int row = LetteredRow(letter);
    return row < 0 ? InvalidMap : CodeTable[row].nBitMap;
}

int IUBCODE::GetCodeMapForIndex(int index)
{
    return IsTableIndex(index) ? CodeTable[index].nBitMap : InvalidMap;
}

IUBCODEDef IUBCODE::GetCodeDef(char letter)
{
    const int row = LetteredRow(letter);
    return CodeTable[row < 0 ? NoCodeIndex : row];
}

IUBCODEDef IUBCODE::GetCodeDefForIndex(int index)
{
    return CodeTable[IsTableIndex(index) ? index : NoCodeIndex];
}

BOOL IUBCODE::Matches(char letter) const
{
    const int mine = GetCodeMap();
    const int theirs = GetCodeMap(letter);
    return mine >= 0 && theirs >= 0 && (mine & theirs) != 0;
}

BOOL IUBCODE::Contains(char letter) const
{
    const int mine = GetCodeMap();
    const int theirs = GetCodeMap(letter);
    return mine >= 0 && theirs >= 0 && (mine & theirs) == theirs;
}

BOOL IUBCODE::IsHetroCode(char letter)
{
    const int row = LetteredRow(letter);
    return row >= 0 && CodeTable[row].nBases > 1;
}

IUBCODE IUBCODE::operator|(const IUBCODE& other) const
{
    const int mine = GetCodeMap();
    const int theirs = other.GetCodeMap();
    if (mine < 0 || theirs < 0) {
        return IUBCODE();
    }
    return IUBCODE(GetBaseCharFromMap(mine | theirs));
}

IUBCODE IUBCODE::operator|(int bits) const
{
    const int mine = GetCodeMap();
    if (mine < 0 || bits < 0) {
        return IUBCODE();
    }
    return IUBCODE(GetBaseCharFromMap(mine | bits));
}

IUBCODE& IUBCODE::operator|=(const IUBCODE& other)
{
    return *this = *this | other;
}

IUBCODE& IUBCODE::operator|=(int bits)
{
    return *this = *this | bits;
}

int IUBCODE::GetBaseIndex(char letter)
{
    return letter == '\0' ? NoCodeIndex : LetteredRow(letter);
}

char IUBCODE::GetBaseChar(int index)
{
    return IsTableIndex(index) ? static_cast<char>(CodeTable[index].nLetter) : '\0';
}

int IUBCODE::GetComplimentIndex(char letter)
{
    const int row = GetBaseIndex(letter);
    if (row < 0) {
        return -1;
    }
    return row == NoCodeIndex ? NoCodeIndex : CodeTable[row].nComplimentIndex;
}

char IUBCODE::GetComplimentChar(int index)
{
    if (!IsTableIndex(index) || index == NoCodeIndex) {
        return '\0';
    }
    return static_cast<char>(CodeTable[CodeTable[index].nComplimentIndex].nLetter);
}

void IUBCODE::MakeCompliment()
{
    const int row = LetteredRow(m_letter);
    if (row >= 0) {
        m_letter = GetComplimentChar(row);
    }
}

char IUBCODE::GetBaseCharFromMap(int bitMap)
{
    for (int row = 0; row < LetteredRows; ++row) {
        if (CodeTable[row].nBitMap == bitMap) {
            return static_cast<char>(CodeTable[row].nLetter);
        }
    }
    return ' ';
}

char* IUBCODE::GetMatchingString(char letter, int upper, char* buffer)
{
    if (buffer == nullptr) {
        return nullptr;
    }
    const int map = GetCodeMap(letter);
    int length = 0;
    if (map >= 0) {
        for (int row = 0; row < LetteredRows; ++row) {
            if ((CodeTable[row].nBitMap & map) != 0) {
                const char code = static_cast<char>(CodeTable[row].nLetter);
                buffer[length++] = upper != 0 ? code : ToLower(code);
            }
        }
    }
    buffer[length] = '\0';
    return buffer;
}

std::string IUBCODE::GetMatchingString(char letter, int upper)
{
    char buffer[MatchingStringSize];
    return GetMatchingString(letter, upper, buffer);
}
