#include "dbase/storecore/IdList.h"

IdList::~IdList()
{
    // One node at a time, so that a long chain cannot exhaust the stack.
    IdList* node = next;
    while (node != nullptr) {
        IdList* following = node->next;
        node->next = nullptr;
        delete node;
        node = following;
    }
}

bool IdList::Add(LONG id)
{
    IdList* last = this;
    for (IdList* node = next; node != nullptr; node = node->next) {
        if (node->value == id)
            return true;
        last = node;
    }
    last->next = new IdList;
    last->next->value = id;
    return false;
}
