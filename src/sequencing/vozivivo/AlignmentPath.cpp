#include "sequencing/vozivivo/AlignmentPath.h"

#include <algorithm>

AlignmentPath::AlignmentPath(int capacity)
{
    if (capacity > 0) {
        Create(capacity);
    }
}

AlignmentPath::AlignmentPath(const AlignmentPath& other)
{
    *this = other;
}

AlignmentPath& AlignmentPath::operator=(const AlignmentPath& other)
{
    if (this == &other) {
        return *this;
    }
    if (!other.bBuffer) {
        Destroy();
        return *this;
    }
    Create(other.nCapacity);
    nCount = std::min(other.nCount, nCapacity);
    std::copy_n(other.steps.begin(), nCount, steps.begin());
    return *this;
}

void AlignmentPath::Create(int n)
{
    n = std::max(n, 0);
    if (!bBuffer || static_cast<int>(steps.size()) < n) {
        steps.assign(static_cast<size_t>(n), STEP_NONE);
    }
    bBuffer = true;
    nCapacity = n;
    nCount = 0;
}

void AlignmentPath::Destroy()
{
    steps.clear();
    steps.shrink_to_fit();
    bBuffer = false;
    nCount = 0;
    nCapacity = 0;
}

bool AlignmentPath::operator==(const AlignmentPath& other) const
{
    if (!bBuffer || !other.bBuffer) {
        return !bBuffer && !other.bBuffer;
    }
    return nCount == other.nCount && std::equal(steps.begin(), steps.begin() + nCount, other.steps.begin());
}

bool AlignmentPath::operator+=(ET_STEP step)
{
    if (nCount >= nCapacity) {
        return false;
    }
    steps[static_cast<size_t>(nCount++)] = step;
    return true;
}

AlignmentPath& AlignmentPath::operator+=(const AlignmentPath& other)
{
    const int count = std::min(other.nCount, nCapacity - nCount - 1);
    for (int index = 0; index < count; ++index) {
        *this += static_cast<ET_STEP>(other.steps[static_cast<size_t>(index)]);
    }
    return *this;
}

void AlignmentPath::AddInsertions(int count)
{
    for (int index = 0; index < count; ++index) {
        *this += index == 0 ? STEP_INSERTION_OPEN : STEP_INSERTION;
    }
}

void AlignmentPath::AddDeletions(int count)
{
    for (int index = 0; index < count; ++index) {
        *this += index == 0 ? STEP_DELETION_OPEN : STEP_DELETION;
    }
}

void AlignmentPath::AddGapsInFront(int deletions, int insertions)
{
    AddInsertions(insertions);
    AddDeletions(deletions);
}

void AlignmentPath::AddGapsAtEnd(int deletions, int insertions)
{
    AddDeletions(deletions);
    AddInsertions(insertions);
}

void AlignmentPath::ReversePath(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, nCount - 1);
    if (last - first + 1 >= 2) {
        std::reverse(steps.begin() + first, steps.begin() + last + 1);
    }
}

int AlignmentPath::TakeStep(int& index, int& pos1, int& pos2) const
{
    if (index >= nCount) {
        return STEP_NONE;
    }
    if (index < 0) {
        index = 0;
    } else {
        const int step = steps[static_cast<size_t>(index)];
        if (IsPairStep(step)) {
            ++pos1;
            ++pos2;
        } else if (IsInsertionStep(step)) {
            ++pos2;
        } else if (IsDeletionStep(step)) {
            ++pos1;
        }
        ++index;
    }
    return index < nCount ? steps[static_cast<size_t>(index)] : STEP_NONE;
}

int AlignmentPath::FindNextMatch(int start, int& pos1, int& pos2) const
{
    if (start >= nCount) {
        return -1;
    }
    int index = start;
    while (index < nCount) {
        const int step = TakeStep(index, pos1, pos2);
        if (IsPairStep(step)) {
            return index;
        }
    }
    return -1;
}

bool AlignmentPath::IsAlignedWith(const AlignmentPath& other) const
{
    if (nCount != other.nCount) {
        return false;
    }
    if (!bBuffer || !other.bBuffer) {
        return !bBuffer && !other.bBuffer;
    }
    bool ok = true;
    bool same = true;
    int index1 = -1, index2 = -1;
    int first1 = 0, second1 = 0, first2 = 0, second2 = 0;
    while (ok && index1 < nCount && index2 < other.nCount) {
        index1 = FindNextMatch(index1, first1, second1);
        index2 = other.FindNextMatch(index2, first2, second2);
        if (first1 != first2 || second1 != second2) {
            if (index1 != index2) {
                same = false;
            } else {
                ok = false;
                break;
            }
        } else if (index1 != index2) {
            ok = false;
            break;
        } else {
            same = true;
        }
        if (index1 >= 0 && index2 >= 0) {
            if (steps[static_cast<size_t>(index1)] != other.steps[static_cast<size_t>(index2)]) {
                ok = false;
            }
        } else {
            ok = index1 == -1 && index2 == -1;
            break;
        }
    }
    return ok && same;
}
