#include "system/toolbelt/sequence/BaseSequence.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Two's-complement addition: numbers and indexes from damaged records may lie anywhere.
LONG AddWrapping(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

LONG NegateWrapping(LONG value)
{
    return static_cast<LONG>(0u - static_cast<std::uint32_t>(value));
}

char ToLower(char letter)
{
    return (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
}

} // namespace

void QualityTrimRange::Shift(LONG delta)
{
    nFirst = AddWrapping(nFirst, delta);
    nLast = AddWrapping(nLast, delta);
    if (nFirst < 0 && nLast < 0) {
        nState = None;
    } else if (nFirst < 0) {
        nFirst = 0;
    }
}

CBaseSequence::CBaseSequence(const CBaseSequence& other) : TSeqList<CCalledBase>()
{
    CopyFrom(other);
}

CBaseSequence& CBaseSequence::operator=(const CBaseSequence& other)
{
    if (&other != this) {
        CopyFrom(other);
    }
    return *this;
}

CBaseSequence::~CBaseSequence()
{
    Destroy();
}

void CBaseSequence::CopyFrom(const CBaseSequence& other)
{
    m_nFirstValidBase = other.m_nFirstValidBase;
    m_nLastValidBase = other.m_nLastValidBase;
    m_QualityTrimRange = other.m_QualityTrimRange;
    m_ContaminantMatches.Copy(other.m_ContaminantMatches);
    other.CloneList(this);
}

bool CBaseSequence::IsReverseSequence() const
{
    if (GetCount() < 2) {
        return false;
    }
    POSITION position = GetHeadPosition();
    const LONG first = GetNext(position)->m_nBaseNumber;
    return GetNext(position)->m_nBaseNumber < first;
}

POSITION CBaseSequence::Insert(const CCalledBase& base, BOOL shift)
{
    const LONG number = base.m_nBaseNumber;
    const bool reverse = IsReverseSequence();

    POSITION ceiling = nullptr;
    POSITION position = reverse ? GetTailPosition() : GetHeadPosition();
    while (position != nullptr) {
        const POSITION at = position;
        const CCalledBase* candidate = reverse ? GetPrev(position) : GetNext(position);
        if (candidate->m_nBaseNumber >= number) {
            ceiling = at;
            break;
        }
    }

    if (ceiling != nullptr && GetAt(ceiling)->m_nBaseNumber == number) {
        if (shift == FALSE) {
            *GetAt(ceiling) = base;
            return ceiling;
        }
        Renumber(ceiling, 1);
    }

    auto copy = std::make_unique<CCalledBase>(base);
    POSITION added = nullptr;
    if (!reverse) {
        added = ceiling != nullptr ? InsertBefore(ceiling, copy.get()) : AddTail(copy.get());
    } else {
        added = ceiling != nullptr ? InsertAfter(ceiling, copy.get()) : AddHead(copy.get());
    }
    copy.release();

    if (m_QualityTrimRange.nState != QualityTrimRange::None && m_QualityTrimRange.nState != QualityTrimRange::Applied) {
        if (m_QualityTrimRange.nFirst >= number) {
            m_QualityTrimRange.Shift(1);
        } else if (m_QualityTrimRange.nLast >= number) {
            m_QualityTrimRange.nLast = AddWrapping(m_QualityTrimRange.nLast, 1);
        }
    }
    if (!m_ContaminantMatches.IsApplied()) {
        for (LONG i = m_ContaminantMatches.GetSize() - 1; i >= 0; --i) {
            ContaminantMatch& match = *m_ContaminantMatches.At(i);
            if (match.m_nBegin >= number) {
                match.Shift(1);
            } else if (match.m_nEnd >= number) {
                match.m_nEnd = AddWrapping(match.m_nEnd, 1);
            }
        }
    }
    return added;
}

POSITION CBaseSequence::Delete(LONG number, BOOL renumber)
{
    const bool reverse = IsReverseSequence();
    POSITION found = nullptr;
    CCalledBase* base = FindBaseNumber(number, found);
    if (base == nullptr) {
        return nullptr;
    }

    POSITION neighbour = found;
    if (reverse) {
        GetNext(neighbour);
    } else {
        GetPrev(neighbour);
    }
    RemoveAt(found);
    delete base;

    bool renumbering = renumber != FALSE;
    if (neighbour != nullptr) {
        if (!reverse) {
            if (neighbour == GetTailPosition()) {
                renumbering = false;
            } else {
                GetNext(neighbour);
            }
        } else {
            if (neighbour == GetHeadPosition()) {
                renumbering = false;
            } else {
                GetPrev(neighbour);
            }
        }
    }
    if (renumbering) {
        Renumber(neighbour, -1);
    }

    if (m_QualityTrimRange.nState != QualityTrimRange::None && m_QualityTrimRange.nState != QualityTrimRange::Applied) {
        if (number < m_QualityTrimRange.nFirst) {
            m_QualityTrimRange.Shift(-1);
        } else if (number <= m_QualityTrimRange.nLast) {
            m_QualityTrimRange.nLast = AddWrapping(m_QualityTrimRange.nLast, -1);
        }
    }
    if (!m_ContaminantMatches.IsApplied()) {
        for (LONG i = m_ContaminantMatches.GetSize() - 1; i >= 0; --i) {
            ContaminantMatch& match = *m_ContaminantMatches.At(i);
            if (number < match.m_nBegin) {
                match.Shift(-1);
            } else if (number <= match.m_nEnd) {
                match.m_nEnd = AddWrapping(match.m_nEnd, -1);
            }
        }
    }
    return neighbour;
}

void CBaseSequence::Renumber(POSITION position, LONG delta)
{
    const bool reverse = IsReverseSequence();
    if (position == nullptr) {
        position = reverse ? GetTailPosition() : GetHeadPosition();
    }
    while (position != nullptr) {
        CCalledBase* base = reverse ? GetPrev(position) : GetNext(position);
        base->m_nBaseNumber = AddWrapping(base->m_nBaseNumber, delta);
    }
}

void CBaseSequence::Renumber(LONG number, LONG delta)
{
    POSITION position = nullptr;
    if (FindBaseNumber(number, position) != nullptr) {
        Renumber(position, delta);
    }
}

CCalledBase* CBaseSequence::FindBaseNumber(LONG number, POSITION& position) const
{
    for (POSITION next = GetHeadPosition(); next != nullptr;) {
        const POSITION at = next;
        CCalledBase* base = GetNext(next);
        if (base->m_nBaseNumber == number) {
            position = at;
            return base;
        }
    }
    position = nullptr;
    return nullptr;
}

CCalledBase* CBaseSequence::FindBaseIndex(int index, POSITION& position) const
{
    position = FindIndex(index);
    return position != nullptr ? GetAt(position) : nullptr;
}

CCalledBase* CBaseSequence::FindFloorBaseNumber(LONG number, POSITION& position) const
{
    const bool reverse = IsReverseSequence();
    for (POSITION next = reverse ? GetHeadPosition() : GetTailPosition(); next != nullptr;) {
        const POSITION at = next;
        CCalledBase* base = reverse ? GetNext(next) : GetPrev(next);
        if (base->m_nBaseNumber <= number) {
            position = at;
            return base;
        }
    }
    position = nullptr;
    return nullptr;
}

CCalledBase* CBaseSequence::FindCeilBaseNumber(LONG number, POSITION& position) const
{
    const bool reverse = IsReverseSequence();
    for (POSITION next = reverse ? GetTailPosition() : GetHeadPosition(); next != nullptr;) {
        const POSITION at = next;
        CCalledBase* base = reverse ? GetPrev(next) : GetNext(next);
        if (base->m_nBaseNumber >= number) {
            position = at;
            return base;
        }
    }
    position = nullptr;
    return nullptr;
}

int CBaseSequence::GetIndexFromBaseNumber(LONG number) const
{
    int index = 0;
    for (POSITION next = GetHeadPosition(); next != nullptr; ++index) {
        if (GetNext(next)->m_nBaseNumber == number) {
            return index;
        }
    }
    return -1;
}

namespace {

bool Qualifies(const CCalledBase& base, IUBCODE code, BOOL exact)
{
    return exact != FALSE ? base.m_Code == code : base.m_Code.Matches(code) != FALSE;
}

} // namespace

CCalledBase* CBaseSequence::FindNextCode(POSITION& position, IUBCODE code, BOOL exact) const
{
    POSITION next = position;
    if (next == nullptr) {
        next = GetHeadPosition();
    } else {
        GetNext(next);
    }
    while (next != nullptr) {
        CCalledBase* base = GetNext(next);
        if (Qualifies(*base, code, exact)) {
            position = next;
            return base;
        }
    }
    position = nullptr;
    return nullptr;
}

CCalledBase* CBaseSequence::FindPrevCode(POSITION& position, IUBCODE code, BOOL exact) const
{
    POSITION previous = position;
    if (previous == nullptr) {
        previous = GetTailPosition();
    } else {
        GetPrev(previous);
    }
    while (previous != nullptr) {
        CCalledBase* base = GetPrev(previous);
        if (Qualifies(*base, code, exact)) {
            position = previous;
            return base;
        }
    }
    position = nullptr;
    return nullptr;
}

int CBaseSequence::GetBaseSequenceText(std::string& text) const
{
    text.clear();
    text.reserve(static_cast<std::size_t>(GetCount()));
    for (POSITION next = GetHeadPosition(); next != nullptr;) {
        const CCalledBase* base = GetNext(next);
        const char letter = base->m_Code;
        if (letter == '\0') {
            break;
        }
        text.push_back((base->m_bInserted != FALSE || base->m_bEdited != FALSE) ? ToLower(letter) : letter);
    }
    return TRUE;
}

int CBaseSequence::GetBaseSequenceText(char* buffer, int length) const
{
    if (buffer == nullptr) {
        return FALSE;
    }
    std::string text;
    GetBaseSequenceText(text);
    const std::size_t size = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
    std::memcpy(buffer, text.data(), size);
    buffer[size] = '\0';
    return TRUE;
}

int CBaseSequence::GetFirstValidBase() const
{
    return (m_nFirstValidBase > 0 && m_nFirstValidBase <= GetCount() - 1) ? m_nFirstValidBase : 0;
}

int CBaseSequence::GetLastValidBase() const
{
    const int last = GetCount() - 1;
    if (m_nLastValidBase <= 0 || m_nLastValidBase > last) {
        return last;
    }
    return m_nLastValidBase >= GetFirstValidBase() ? m_nLastValidBase : last;
}

int CBaseSequence::GetValidCount() const
{
    return GetLastValidBase() - GetFirstValidBase() + 1;
}

void CBaseSequence::ComputeQualityValues(int first, int last, double& callScore, double& scoreA, double& scoreC,
                                         double& scoreG, double& scoreT) const
{
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    callScore = scoreA = scoreC = scoreG = scoreT = 0.0;
    if (last < first || GetCount() == 0) {
        return;
    }
    int counted = 0;
    POSITION next = FindIndex(first);
    for (int index = first; index <= last && next != nullptr; ++index) {
        const CCalledBase* base = GetNext(next);
        callScore += base->m_fCallScore;
        scoreA += base->m_fScores[0];
        scoreC += base->m_fScores[1];
        scoreG += base->m_fScores[2];
        scoreT += base->m_fScores[3];
        ++counted;
    }
    if (counted > 1) {
        callScore /= counted;
        scoreA /= counted;
        scoreC /= counted;
        scoreG /= counted;
        scoreT /= counted;
    }
}

void CBaseSequence::MakeReverseCompliment(LONG traceLength, float unused)
{
    (void)unused;
    // Reversing the element pointers in place needs no allocation, so nothing can fail halfway.
    POSITION front = GetHeadPosition();
    POSITION back = GetTailPosition();
    for (int swaps = GetCount() / 2; swaps > 0; --swaps) {
        CCalledBase* head = GetAt(front);
        SetAt(front, GetAt(back));
        SetAt(back, head);
        GetNext(front);
        GetPrev(back);
    }
    const float lastPoint = static_cast<float>(static_cast<std::int64_t>(traceLength) - 1);
    for (POSITION next = GetHeadPosition(); next != nullptr;) {
        CCalledBase* base = GetNext(next);
        base->m_Code.MakeCompliment();
        std::swap(base->m_fScores[0], base->m_fScores[3]);
        std::swap(base->m_fScores[1], base->m_fScores[2]);
        base->m_fPeak[0] = lastPoint - base->m_fPeak[0];
        base->m_nDataPoint = CCalledBase::TruncateToDataPoint(base->m_fPeak[0]);
    }
}

POSITION CBaseSequence::TrimToRange(LONG first, LONG last)
{
    while (!IsEmpty() && GetCount() - 1 > last) {
        delete RemoveTail();
    }
    for (LONG removed = 0; removed < first && !IsEmpty(); ++removed) {
        delete RemoveHead();
    }
    return IsReverseSequence() ? GetTailPosition() : GetHeadPosition();
}

POSITION CBaseSequence::DeleteRange(LONG first, LONG last)
{
    const bool reverse = IsReverseSequence();
    first = std::max<LONG>(first, 0);
    POSITION next = FindIndex(first);
    POSITION before = nullptr;
    if (next != nullptr) {
        before = next;
        GetPrev(before);
    } else if (first >= GetCount()) {
        before = GetTailPosition();
    }
    for (LONG index = first; index <= last && next != nullptr; ++index) {
        const POSITION at = next;
        CCalledBase* base = GetNext(next);
        RemoveAt(at);
        delete base;
    }
    return reverse ? before : next;
}

int CBaseSequence::ApplyQualityTrimming()
{
    if (m_QualityTrimRange.nState == QualityTrimRange::None || m_QualityTrimRange.nState == QualityTrimRange::Applied) {
        return TRUE;
    }
    const LONG first = m_QualityTrimRange.nFirst;
    TrimToRange(first, m_QualityTrimRange.nLast);
    if (first > 0) {
        Renumber(nullptr, -first);
        if (!m_ContaminantMatches.IsApplied()) {
            for (LONG i = 0; i < m_ContaminantMatches.GetSize(); ++i) {
                m_ContaminantMatches.At(i)->Shift(-first);
            }
        }
    }
    m_QualityTrimRange.nState = QualityTrimRange::Applied;
    return TRUE;
}

int CBaseSequence::ApplyContaminantTrimming(char maskLetter)
{
    ApplyQualityTrimming();
    if (m_ContaminantMatches.GetSize() == 0 || m_ContaminantMatches.IsApplied()) {
        return TRUE;
    }
    ContaminantMatchArray order(m_ContaminantMatches);
    order.SortForApply();
    LONG lastIndex = GetCount() - 1;
    for (LONG i = 0; i < order.GetSize(); ++i) {
        ContaminantMatch& match = *order.At(i);
        if (match.m_nType == ContaminantMatch::None || !match.m_bEnabled) {
            continue;
        }
        if (match.m_nType == ContaminantMatch::Internal) {
            POSITION next = FindIndex(std::max<LONG>(match.m_nBegin, 0));
            for (LONG index = std::max<LONG>(match.m_nBegin, 0); index <= match.m_nEnd && next != nullptr; ++index) {
                GetNext(next)->m_Code = maskLetter;
            }
            continue;
        }
        if (match.m_nType == ContaminantMatch::LeftEnd) {
            if (match.m_nCutOffset >= 0) {
                match.m_nEnd = AddWrapping(AddWrapping(match.m_nBegin, match.m_nCutOffset), -1);
            }
            match.m_nBegin = 0;
        } else if (match.m_nType == ContaminantMatch::RightEnd) {
            if (match.m_nCutOffset >= 0) {
                match.m_nBegin = AddWrapping(match.m_nBegin, match.m_nCutOffset);
            }
            match.m_nEnd = lastIndex;
        } else {
            continue; // a type no trimming knows (only damaged records carry one)
        }
        const POSITION after = DeleteRange(match.m_nBegin, match.m_nEnd);
        const LONG length = AddWrapping(AddWrapping(match.m_nEnd, NegateWrapping(match.m_nBegin)), 1);
        if (after != nullptr) {
            Renumber(after, NegateWrapping(length));
        }
        lastIndex = GetCount() - 1;
        for (LONG later = i + 1; later < order.GetSize(); ++later) {
            ContaminantMatch& next = *order.At(later);
            if (match.m_nType == ContaminantMatch::LeftEnd) {
                next.Shift(NegateWrapping(length));
            } else if (next.m_nType == ContaminantMatch::RightEnd) {
                next.m_nType = ContaminantMatch::None;
            }
        }
    }
    m_ContaminantMatches.SetApplied(true);
    return TRUE;
}

LONG CBaseSequence::GetNumContaminantMatches(bool enabledOnly) const
{
    LONG count = 0;
    for (LONG i = 0; i < m_ContaminantMatches.GetSize(); ++i) {
        if (!enabledOnly || m_ContaminantMatches.At(i)->m_bEnabled) {
            ++count;
        }
    }
    return count;
}

ContaminantMatch* CBaseSequence::GetContaminantMatch(LONG index) const
{
    if (index < 0 || index >= m_ContaminantMatches.GetSize()) {
        return nullptr;
    }
    return m_ContaminantMatches.At(index);
}
