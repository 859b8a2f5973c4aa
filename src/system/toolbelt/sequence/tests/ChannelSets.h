#pragma once
// Test helpers: a channel set built from its members, and the members of a set in ascending order.
#include <initializer_list>
#include <vector>

#include "system/toolbelt/tools/BitVector.h"
#include "system/toolbelt/tools/Position.h"

namespace seqtest {

inline CBitVector SetOf(std::initializer_list<int> members)
{
    CBitVector set;
    set.RemoveAll();
    for (int member : members) {
        set += member;
    }
    return set;
}

inline std::vector<int> Members(const CBitVector& set)
{
    std::vector<int> members;
    for (POSITION position = set.GetFirstPosition(); position != nullptr;) {
        members.push_back(static_cast<int>(set.GetNext(position)));
    }
    return members;
}

} // namespace seqtest
