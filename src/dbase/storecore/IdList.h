#pragma once
// IdList: a singly linked list of object ids without duplicates, with which an export archives
// each shared sub-object once. The IdList object itself is the head, whose own value is not
// used; each node is an IdList holding one id. The head owns the chain.
#include "platform/base/WinTypes.h"

class IdList {
public:
    IdList() = default;
    // Destroys the chain behind this node.
    ~IdList();
    IdList(const IdList&) = delete;
    IdList& operator=(const IdList&) = delete;

    // True when the list already holds id (nothing changes); otherwise appends a node holding it
    // and returns false.
    bool Add(LONG id);

    IdList* next = nullptr;
    LONG value = 0;
};
