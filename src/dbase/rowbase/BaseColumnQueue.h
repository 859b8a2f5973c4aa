#pragma once
// A short list of column references kept by a generated table class: its order queue (the
// columns of ORDER BY) and its subset queue (conditions that a column lies IN the subselect of
// another table object). A fixed ring over an array the owner provides: entries stay in the
// order they were added and, when it is full, the oldest is forgotten. One slot always stays
// free, so a queue of capacity n holds at most n - 1 entries.

class BaseTable;

struct COLUMNSPEC {
    int column;        // a value of the owning class's column enumeration
    BaseTable* table;  // subset entries: the table object whose SelectSubset gives the subselect
};

class BaseColumnQueue {
public:
    // entries: capacity slots, owned by the caller; a capacity below 1 counts as 1.
    BaseColumnQueue(COLUMNSPEC* entries, int capacity);

    void Add(const COLUMNSPEC& entry);
    void ClearQueue();

    // The index-th entry from the oldest (0); null when index is not below the number of
    // entries (or negative).
    COLUMNSPEC* operator[](int index);
    const COLUMNSPEC* operator[](int index) const;

    int Count() const;

    // Copies the positions and the array pointer: both queues then use the same array.
    BaseColumnQueue(const BaseColumnQueue&) = default;
    BaseColumnQueue& operator=(const BaseColumnQueue&) = default;

private:
    int head_ = 0;
    int tail_ = 0;
    int capacity_;
    COLUMNSPEC* entries_;
};
