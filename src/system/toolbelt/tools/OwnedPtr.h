#pragma once
// A holder that owns one pointer and releases it the way it was allocated (scalar delete, array
// delete, or the C run-time's free) when it is freed or destroyed, unless it was released first.
#include <cstdlib>

#include "platform/base/WinTypes.h"

template <class T>
class TOwnedPtr {
public:
    enum Flags : UINT {
        isArray = 0x1, // deleted with the array delete
        cHeap = 0x2,   // from malloc, released with free
    };

    // `deleteFlag` 0 marks memory from the C run-time heap.
    explicit TOwnedPtr(T* pointer = nullptr, BOOL arrayFlag = FALSE, BOOL deleteFlag = TRUE)
        : m_flags((arrayFlag != 0 ? isArray : 0u) | (deleteFlag == 0 ? cHeap : 0u)), m_pointer(pointer)
    {
    }
    ~TOwnedPtr() { Free(); }
    TOwnedPtr(const TOwnedPtr&) = delete;
    TOwnedPtr& operator=(const TOwnedPtr&) = delete;

    // 0 switches to the C run-time heap (free); non-zero back to delete.
    void SetDeleteMode(BOOL deleteFlag)
    {
        m_flags = deleteFlag == 0 ? (m_flags | cHeap) : (m_flags & ~static_cast<UINT>(cHeap));
    }
    UINT GetFlags() const { return m_flags; }

    bool IsValid() const { return m_pointer != nullptr; }
    bool IsNull() const { return m_pointer == nullptr; }
    // Memory that cannot be read or written is not detectable here beyond a null pointer.
    bool IsBadRead() const { return m_pointer == nullptr; }
    bool IsBadWrite() const { return m_pointer == nullptr; }

    T* Get() const { return m_pointer; }
    T* GetTyped() const { return m_pointer; }

    // Hands the pointer to the caller; the holder deletes nothing afterwards.
    T* Release()
    {
        T* pointer = m_pointer;
        m_pointer = nullptr;
        return pointer;
    }

    void Free()
    {
        T* pointer = Release();
        if (pointer == nullptr) {
            return;
        }
        if ((m_flags & cHeap) != 0) {
            std::free(pointer);
        } else if ((m_flags & isArray) != 0) {
            delete[] pointer;
        } else {
            delete pointer;
        }
    }

    // Frees the held object, then holds the new pointer (same flags).
    TOwnedPtr& Reset(T* pointer)
    {
        if (pointer != m_pointer) {
            Free();
            m_pointer = pointer;
        }
        return *this;
    }

    // Stores the pointer in `target` (the holder keeps owning it).
    TOwnedPtr& GetInto(T*& target)
    {
        target = m_pointer;
        return *this;
    }

private:
    UINT m_flags;
    T* m_pointer;
};
