#include "sequencing/vozivivo/IUBSequence.h"

#include "system/toolbelt/sequence/BaseSequence.h"
#include "system/toolbelt/sequence/IUBCode.h"

int32_t CIUBSequence::CodeOf(char letter)
{
    if (letter >= '1' && letter <= '4') {
        return 20 + (letter - '1');
    }
    const int index = IUBCODE::GetBaseIndex(letter);
    return index >= 0 && index < IUBCODE::NoCodeIndex ? index + 1 : NoBaseCode;
}

CIUBSequence::CIUBSequence(const std::string& text, int sentinel)
{
    std::vector<int32_t> body;
    body.reserve(text.size());
    for (const char letter : text) {
        body.push_back(CodeOf(letter));
    }
    Frame(body, sentinel);
}

CIUBSequence::CIUBSequence(const CBaseSequence& bases, int validOnly, int sentinel)
{
    std::vector<int32_t> body;
    const int first = validOnly != 0 ? bases.GetFirstValidBase() : 0;
    const int last = validOnly != 0 ? bases.GetLastValidBase() : static_cast<int>(bases.GetCount()) - 1;
    int index = 0;
    for (POSITION position = bases.GetHeadPosition(); position != nullptr; ++index) {
        const CCalledBase* base = bases.GetNext(position);
        if (index < first || index > last) {
            continue;
        }
        const int code = IUBCODE::GetBaseIndex(static_cast<char>(base->m_Code)) + 1;
        body.push_back(code < 1 ? NoBaseCode : code);
    }
    Frame(body, sentinel);
}

CIUBSequence::CIUBSequence(const CIUBSequence& other, int sentinel)
{
    std::vector<int32_t> body(other.codes.begin(), other.codes.begin() + other.nLength);
    Frame(body, other.nLength > 0 && other.codes[0] > 18 ? 0 : sentinel);
}

void CIUBSequence::Frame(const std::vector<int32_t>& body, int sentinel)
{
    const bool framed = sentinel >= 1;
    Resize(static_cast<int>(body.size()) + (framed ? 2 : 0) + 1);
    int at = 0;
    if (framed) {
        codes[static_cast<size_t>(at++)] = 2 * sentinel + 17;
    }
    for (const int32_t code : body) {
        codes[static_cast<size_t>(at++)] = code;
    }
    if (framed) {
        codes[static_cast<size_t>(at++)] = 2 * sentinel + 18;
    }
    codes[static_cast<size_t>(at)] = 0;
}

void CIUBSequence::Resize(int n)
{
    if (n < 1) {
        n = 1;
    }
    codes.resize(static_cast<size_t>(n), 0);
    nLength = n - 1;
    codes[static_cast<size_t>(nLength)] = 0;
}
