#pragma once
// CIUBSequence: a base sequence as the aligner's codes, one int32 per base (the IUB base index
// + 1: A=1 ... N=15, '1'..'4' = 20..23, anything else 16), followed by a terminating 0.
// IUBSubSeq: a range of one, the unit the aligner works on.
#include <cstdint>
#include <string>
#include <vector>

class CBaseSequence;

class CIUBSequence {
public:
    static constexpr int32_t NoBaseCode = 16;

    CIUBSequence() { Resize(1); }
    // With sentinel number k >= 1 the codes are framed by 2k+17 and 2k+18.
    explicit CIUBSequence(const std::string& text, int sentinel = 0);
    CIUBSequence(const CBaseSequence& bases, int validOnly, int sentinel = 0);
    // A copy, framed when asked unless the source is framed already (first code above 18).
    CIUBSequence(const CIUBSequence& other, int sentinel);
    CIUBSequence(const CIUBSequence&) = default;
    CIUBSequence& operator=(const CIUBSequence&) = default;

    // n elements including the terminator; the codes are left as they are.
    void Resize(int n);
    void Empty() { Resize(1); }
    int GetLength() const { return nLength; }
    int GetLastIndex() const { return nLength - 1; }
    int32_t operator[](int index) const { return codes[static_cast<size_t>(index)]; }
    int32_t& operator[](int index) { return codes[static_cast<size_t>(index)]; }
    const int32_t* GetCodes() const { return codes.data(); }

    static int32_t CodeOf(char letter);

private:
    void Frame(const std::vector<int32_t>& body, int sentinel);

    std::vector<int32_t> codes;
    int32_t nLength = 0;
};

struct IUBSubSeq {
    static constexpr int ToSequenceEnd = -10000;

    const CIUBSequence* pSequence = nullptr;
    int nWhich = 0;
    int nFirst = 0;
    int nLast = ToSequenceEnd;

    IUBSubSeq() = default;
    IUBSubSeq(const CIUBSequence& sequence, int which)
        : pSequence(&sequence), nWhich(which), nFirst(0), nLast(sequence.GetLength() - 1) {}
    IUBSubSeq(const CIUBSequence* sequence, int which, int first, int last)
        : pSequence(sequence), nWhich(which), nFirst(first), nLast(last) {}

    int GetLastIndex() const
    {
        return nLast == ToSequenceEnd && pSequence != nullptr ? pSequence->GetLastIndex() : nLast;
    }
    int GetLength() const
    {
        if (nFirst < 0) {
            return 0;
        }
        const int length = GetLastIndex() - nFirst + 1;
        return length < 0 ? 0 : length;
    }
    int32_t operator[](int position) const { return pSequence == nullptr ? -1 : (*pSequence)[nFirst + position]; }
    bool AtStart() const { return nFirst == 0; }
    bool AtEnd() const { return nLast == ToSequenceEnd || pSequence == nullptr || nLast >= pSequence->GetLastIndex(); }
    // The positions first..last of this range as a range of the same sequence.
    IUBSubSeq Part(int first, int last) const { return IUBSubSeq(pSequence, nWhich, nFirst + first, nFirst + last); }
};
