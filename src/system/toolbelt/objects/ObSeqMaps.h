#pragma once
// Maps from a 16-bit key or a text (case counts) to CObSeq objects. The destructor leaves the
// values alone; Destroy deletes them. Copies are not offered.
//
// The original's "Ptr" maps held untyped values that their Destroy nevertheless deleted as CObSeq
// objects; here their values are CObSeq pointers, which states that rule in the type.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeq.h"
#include "system/toolbelt/tools/Position.h"

template <class Key>
class TObSeqMap {
public:
    // The hash table's block size of the original; it does not matter here.
    explicit TObSeqMap(int blockSize = 10) { (void)blockSize; }
    TObSeqMap(const TObSeqMap&) = delete;
    TObSeqMap& operator=(const TObSeqMap&) = delete;
    virtual ~TObSeqMap() = default;

    int GetCount() const { return static_cast<int>(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }

    BOOL Lookup(const Key& key, CObSeq*& value) const
    {
        const auto found = m_map.find(key);
        if (found == m_map.end()) {
            return FALSE;
        }
        value = found->second;
        return TRUE;
    }
    void SetAt(const Key& key, CObSeq* value) { m_map[key] = value; }
    // Adds the key with a null value when it is missing.
    CObSeq*& operator[](const Key& key) { return m_map[key]; }
    // The value is not deleted.
    BOOL RemoveKey(const Key& key) { return m_map.erase(key) > 0 ? TRUE : FALSE; }
    void RemoveAll() { m_map.clear(); }

    // Iteration in key order: position null when the map is empty or after the last entry.
    POSITION GetStartPosition() const { return m_map.empty() ? nullptr : ToPosition(*m_map.begin()); }
    void GetNextAssoc(POSITION& position, Key& key, CObSeq*& value) const
    {
        if (position == nullptr) {
            throw std::out_of_range("no map position");
        }
        const auto* entry = reinterpret_cast<const Entry*>(position);
        key = entry->first;
        value = entry->second;
        const auto next = m_map.upper_bound(key);
        position = next == m_map.end() ? nullptr : ToPosition(*next);
    }

    // The target's Destroy, then the target's clone of every non-null value under its key.
    virtual void CloneMap(TObSeqMap& target) const
    {
        if (&target == this) {
            return;
        }
        target.Destroy();
        for (const auto& [key, value] : m_map) {
            if (value != nullptr) {
                target.m_map[key] = target.CloneElement(value);
            }
        }
    }
    // Null here: maps of a kind that can be cloned say how.
    virtual CObSeq* CloneElement(const CObSeq* /*value*/) const { return nullptr; }
    virtual void DeleteElement(CObSeq* value) const { delete value; }
    // Removes every entry and deletes its non-null value.
    virtual void Destroy()
    {
        while (!m_map.empty()) {
            const auto first = m_map.begin();
            CObSeq* value = first->second;
            m_map.erase(first);
            if (value != nullptr) {
                DeleteElement(value);
            }
        }
    }

protected:
    bool Contains(const Key& key) const { return m_map.find(key) != m_map.end(); }

private:
    using Entry = typename std::map<Key, CObSeq*>::value_type;
    static POSITION ToPosition(const Entry& entry)
    {
        return reinterpret_cast<POSITION>(const_cast<Entry*>(&entry));
    }

    std::map<Key, CObSeq*> m_map;
};

class CObSeqWordMap : public TObSeqMap<WORD> {
public:
    using TObSeqMap<WORD>::TObSeqMap;
    // TRUE when `key` is free; otherwise the first free key from key + 1 up to 15999 replaces
    // it (TRUE), or FALSE with `key` unchanged when none is free.
    virtual BOOL FindUniqueKey(WORD& key) const;
};

class CObSeqWordPtrMap : public TObSeqMap<WORD> {
public:
    using TObSeqMap<WORD>::TObSeqMap;
};

// FindUniqueKey of the text maps: TRUE when the text is free; otherwise the first free text
// "text:1" ... "text:999" replaces it (TRUE), or FALSE with the text unchanged.
class CObSeqStringMap : public TObSeqMap<std::string> {
public:
    using TObSeqMap<std::string>::TObSeqMap;
    virtual BOOL FindUniqueKey(std::string& key) const;
    // On a terminated text in a buffer of `capacity` bytes; FALSE (text unchanged) also when a
    // free text does not fit the buffer.
    virtual BOOL FindUniqueKey(char* buffer, std::size_t capacity) const;
};

class CObSeqStringPtrMap : public TObSeqMap<std::string> {
public:
    using TObSeqMap<std::string>::TObSeqMap;
    virtual BOOL FindUniqueKey(std::string& key) const;
    virtual BOOL FindUniqueKey(char* buffer, std::size_t capacity) const;
};
