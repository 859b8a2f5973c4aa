#pragma once
// One letter of the IUB (IUPAC) nucleotide code, treated as the set of bases it stands for.
//
// The code table has sixteen rows: the fifteen lettered codes A C G T R Y K M S W B D H V N and
// row 15, the "no code" row of the character 0. Letters are looked up after conversion to upper
// case; the stored letter keeps its case. Base bit maps: A = 1, C = 2, G = 4, T = 8.
//
// A code without letter has no complement other than itself: complementing it keeps it without
// letter (row 15 is its own complement), so a reverse complement never invents an A.
#include <string>

#include "platform/base/WinTypes.h"

// One row of the code table. A failed lookup answers the all-zero row 15.
struct IUBCODEDef {
    LONG nLetter;          // the character in the low byte
    LONG nBases;           // how many bases the code stands for
    LONG nBitMap;          // A = 1, C = 2, G = 4, T = 8
    LONG nComplimentIndex; // table index of the complementary code
};

class IUBCODE {
public:
    static constexpr int TableSize = 16;
    static constexpr int NoCodeIndex = 15;
    // GetCodeMap's answer for a letter that is none of the fifteen codes.
    static constexpr int InvalidMap = -16;
    // GetMatchingString's buffer needs room for the fifteen letters and the terminator.
    static constexpr int MatchingStringSize = 16;

    IUBCODE() = default;
    IUBCODE(char letter) : m_letter(letter) {}
    // A null pointer gives no code.
    IUBCODE(const char* letter) : m_letter(letter == nullptr ? '\0' : *letter) {}
    IUBCODE(const IUBCODE&) = default;
    IUBCODE& operator=(const IUBCODE&) = default;
    IUBCODE& operator=(char letter)
    {
        m_letter = letter;
        return *this;
    }

    // The stored characters, case counting.
    bool operator==(const IUBCODE& other) const { return m_letter == other.m_letter; }
    bool operator!=(const IUBCODE& other) const { return m_letter != other.m_letter; }
    bool operator==(char letter) const { return m_letter == letter; }
    bool operator!=(char letter) const { return m_letter != letter; }

    operator char() const { return m_letter; }
    explicit operator char&() { return m_letter; }
    explicit operator char*() { return &m_letter; }
    // The table index of the letter (GetBaseIndex), not the character.
    explicit operator int() const { return GetBaseIndex(); }

    // Base bit map of a lettered code; InvalidMap otherwise (the character 0 included).
    static int GetCodeMap(char letter);
    int GetCodeMap() const { return GetCodeMap(m_letter); }
    // Bit map of row 0..15; InvalidMap outside.
    static int GetCodeMapForIndex(int index);

    static IUBCODEDef GetCodeDef(char letter);
    IUBCODEDef GetCodeDef() const { return GetCodeDef(m_letter); }
    static IUBCODEDef GetCodeDefForIndex(int index);

    // Both letters are codes and share a base.
    BOOL Matches(char letter) const;
    // Both letters are codes and every base of `letter` is one of this code's.
    BOOL Contains(char letter) const;

    static BOOL IsValidCode(char letter) { return GetCodeMap(letter) >= 0; }
    BOOL IsValidCode() const { return IsValidCode(m_letter); }
    // R to N: more than one base.
    static BOOL IsHetroCode(char letter);
    BOOL IsHetroCode() const { return IsHetroCode(m_letter); }

    // The code of the union of both bit maps; no code unless both are valid.
    IUBCODE operator|(const IUBCODE& other) const;
    // The letter of this code's bit map joined with `bits` (a blank when no row has that map); no
    // code unless this code is valid and the bits are not negative.
    IUBCODE operator|(int bits) const;
    IUBCODE& operator|=(const IUBCODE& other);
    IUBCODE& operator|=(int bits);

    // Index 0..15 of the letter (the character 0 gives 15); -1 when it is not in the table.
    static int GetBaseIndex(char letter);
    int GetBaseIndex() const { return GetBaseIndex(m_letter); }
    // Letter of row 0..15 (row 15 gives 0); 0 outside.
    static char GetBaseChar(int index);

    // Index of the complement of the letter's row; -1 when the letter is not in the table.
    static int GetComplimentIndex(char letter);
    int GetComplimentIndex() const { return GetComplimentIndex(m_letter); }
    // Letter of the complement of row `index`; 0 outside 0..15.
    static char GetComplimentChar(int index);
    // Replaces a letter of the table by its complement's upper-case letter; other characters,
    // and no code, stay.
    void MakeCompliment();

    // The letter of the lettered row with that bit map; a blank when there is none.
    static char GetBaseCharFromMap(int bitMap);

    // Every lettered code, in table order, that shares a base with `letter`, in upper case when
    // `upper` is non-zero; empty for an invalid code. The buffer needs MatchingStringSize
    // characters; a null buffer gives null.
    static char* GetMatchingString(char letter, int upper, char* buffer);
    static std::string GetMatchingString(char letter, int upper);

private:
    char m_letter = '\0';
};
