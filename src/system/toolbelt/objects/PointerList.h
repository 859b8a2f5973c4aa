#pragma once
// An ordered, doubly linked list of element pointers addressed by POSITION (the original's
// typed pointer list). The list never deletes its elements; owning lists built on it do.
//
// A POSITION handed to the list must be one it gave out and whose node is still in it. A null
// position, or asking an empty list for its head or tail, raises std::out_of_range.
#include <stdexcept>

#include "system/toolbelt/tools/Position.h"

template <class T>
class TPointerList {
public:
    // The node pool's block size of the original; nodes are allocated one by one here.
    explicit TPointerList(int blockSize = 10) { (void)blockSize; }
    TPointerList(const TPointerList&) = delete;
    TPointerList& operator=(const TPointerList&) = delete;
    virtual ~TPointerList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    T*& GetHead() { return NonEmpty(m_head)->data; }
    T* GetHead() const { return NonEmpty(m_head)->data; }
    T*& GetTail() { return NonEmpty(m_tail)->data; }
    T* GetTail() const { return NonEmpty(m_tail)->data; }

    T* RemoveHead()
    {
        T* element = GetHead();
        Unlink(m_head);
        return element;
    }
    T* RemoveTail()
    {
        T* element = GetTail();
        Unlink(m_tail);
        return element;
    }

    POSITION AddHead(T* element) { return Link(new Node{m_head, nullptr, element}); }
    POSITION AddTail(T* element) { return Link(new Node{nullptr, m_tail, element}); }
    // The other list's pointers (the elements are then in both lists).
    void AddHead(const TPointerList& other)
    {
        for (Node* node = other.m_tail; node != nullptr; node = node->prev) {
            AddHead(node->data);
        }
    }
    void AddTail(const TPointerList& other)
    {
        for (Node* node = other.m_head; node != nullptr; node = node->next) {
            AddTail(node->data);
        }
    }

    void RemoveAll()
    {
        while (m_head != nullptr) {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }

    // The element at `position`; `position` moves on to the next (null after the tail).
    T*& GetNext(POSITION& position)
    {
        Node* node = FromPosition(position);
        position = ToPosition(node->next);
        return node->data;
    }
    T* GetNext(POSITION& position) const { return const_cast<TPointerList*>(this)->GetNext(position); }
    T*& GetPrev(POSITION& position)
    {
        Node* node = FromPosition(position);
        position = ToPosition(node->prev);
        return node->data;
    }
    T* GetPrev(POSITION& position) const { return const_cast<TPointerList*>(this)->GetPrev(position); }

    T*& GetAt(POSITION position) { return FromPosition(position)->data; }
    T* GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION position, T* element) { FromPosition(position)->data = element; }
    void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }

    POSITION InsertBefore(POSITION position, T* element)
    {
        if (position == nullptr) {
            return AddHead(element);
        }
        Node* at = FromPosition(position);
        return Link(new Node{at, at->prev, element});
    }
    POSITION InsertAfter(POSITION position, T* element)
    {
        if (position == nullptr) {
            return AddTail(element);
        }
        Node* at = FromPosition(position);
        return Link(new Node{at->next, at, element});
    }

    // The first node holding exactly `element`, searching after `startAfter` (from the head
    // when null); null when none does.
    POSITION Find(const T* element, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter == nullptr ? m_head : FromPosition(startAfter)->next;
        for (; node != nullptr; node = node->next) {
            if (node->data == element) {
                return ToPosition(node);
            }
        }
        return nullptr;
    }
    // The position of the index-th node from the head; null outside 0..count-1.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_count) {
            return nullptr;
        }
        Node* node = m_head;
        while (index-- > 0) {
            node = node->next;
        }
        return ToPosition(node);
    }

private:
    struct Node {
        Node* next;
        Node* prev;
        T* data;
    };

    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPosition(POSITION position)
    {
        if (position == nullptr) {
            throw std::out_of_range("no list position");
        }
        return reinterpret_cast<Node*>(position);
    }
    static Node* NonEmpty(Node* node)
    {
        if (node == nullptr) {
            throw std::out_of_range("the list is empty");
        }
        return node;
    }

    // Puts a node whose next and prev are already set between them.
    POSITION Link(Node* node)
    {
        (node->prev != nullptr ? node->prev->next : m_head) = node;
        (node->next != nullptr ? node->next->prev : m_tail) = node;
        ++m_count;
        return ToPosition(node);
    }
    void Unlink(Node* node)
    {
        (node->prev != nullptr ? node->prev->next : m_head) = node->next;
        (node->next != nullptr ? node->next->prev : m_tail) = node->prev;
        delete node;
        --m_count;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};
