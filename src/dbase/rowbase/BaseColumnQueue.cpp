#include "dbase/rowbase/BaseColumnQueue.h"

BaseColumnQueue::BaseColumnQueue(COLUMNSPEC* entries, int capacity)
    : capacity_(capacity < 1 ? 1 : capacity), entries_(entries)
{
}

void BaseColumnQueue::Add(const COLUMNSPEC& entry)
{
    entries_[head_] = entry;
    head_ = (head_ + 1) % capacity_;
    if (head_ == tail_)
        tail_ = (tail_ + 1) % capacity_;
}

void BaseColumnQueue::ClearQueue()
{
    head_ = 0;
    tail_ = 0;
}

int BaseColumnQueue::Count() const
{
    return (head_ - tail_ + capacity_) % capacity_;
}

COLUMNSPEC* BaseColumnQueue::operator[](int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &entries_[(index + tail_) % capacity_];
}

const COLUMNSPEC* BaseColumnQueue::operator[](int index) const
{
    return const_cast<BaseColumnQueue&>(*this)[index];
}
