#pragma once
// The id containers: CObSeqIDList, a sorted and searchable list that owns its ids, and
// CObSeqIDArray, an indexed array that owns its ids. Both carry values and an id that describe
// the container as a whole and that only their users interpret.
#include <string_view>

#include "system/toolbelt/objects/ObSeqArray.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/PointerList.h"

class CObSeqIDList : public TPointerList<CObSeqID> {
public:
    // The level answered for a position or id the list does not hold.
    static constexpr int NoNodeLevel = 10000;

    CObSeqIDList();
    // A clone of every element (the source's CloneList).
    CObSeqIDList(const CObSeqIDList& other);
    CObSeqIDList& operator=(const CObSeqIDList& other);
    ~CObSeqIDList() override;

    LONG GetValue1() const { return m_value1; }
    LONG GetValue2() const { return m_value2; }
    void SetValue1(LONG value) { m_value1 = value; }
    void SetValue2(LONG value) { m_value2 = value; }
    const CObSeqID& GetListID() const { return m_listId; }
    CObSeqID& GetListID() { return m_listId; }

    // Deletes every element and empties the list.
    virtual void Destroy();
    // The target's Destroy; the list values and id, then the target's clone of every element.
    virtual void CloneList(CObSeqIDList& target) const;
    // The element's CloneID: a new id of its typed class, owned by the caller (the list).
    virtual CObSeqID* CloneElement(const CObSeqID* element) const;
    virtual void DeleteElement(CObSeqID* element) const;

    // Puts a clone of `id` behind every element that is not greater than it (each element's
    // own ordering decides) and returns its position.
    virtual POSITION Insert(const CObSeqID& id);
    // Tree level of an element: the low byte of its token when its flags carry bit 24, else 1;
    // 1 for a null element; NoNodeLevel for a null position.
    virtual int GetNodeLevel(POSITION position) const;
    // The level of the node holding exactly this object; NoNodeLevel when the list does not.
    virtual int GetNodeLevel(const CObSeqID* id) const;

    // Searches from the head; null when nothing matches.
    POSITION FindToken(LONG token) const;
    POSITION FindType(LONG objectType) const;
    POSITION FindName(std::string_view name) const;  // collation, case counting
    POSITION FindNameI(std::string_view name) const; // collation, case ignored
    POSITION FindObIndex(DWORD value) const;         // all 32 flag bits equal to value
    // exact: the flags equal `flags`; otherwise every bit of `flags` is set in them.
    POSITION FindAttrFlags(DWORD flags, BOOL exact) const;
    // Database name, type, flags below bit 24, name and database ID equal to those of `id`.
    POSITION FindMatch(const CObSeqID& id) const;
    // Searches after `position` (from the head when it is null).
    POSITION FindNextType(POSITION position, LONG objectType) const;
    POSITION FindNextName(POSITION position, std::string_view name) const;
    POSITION FindNextNameI(POSITION position, std::string_view name) const;
    POSITION FindNextAttrFlags(POSITION position, DWORD flags, BOOL exact) const;

    CObSeqID* GetAtToken(LONG token) const;
    CObSeqID* GetAtName(std::string_view name) const;
    // The list takes `id` in place of the first element with that token; the element it held
    // is not deleted (whoever got it from the list keeps it). FALSE when no element has it.
    BOOL ReplaceAtToken(LONG token, CObSeqID* id);
    // Takes the first element with that token out of the list without deleting it.
    BOOL RemoveAtToken(LONG token);

private:
    template <class Match>
    POSITION FindFrom(POSITION start, Match match) const;
    POSITION After(POSITION position) const;

    LONG m_value1 = 0;
    LONG m_value2 = 0;
    CObSeqID m_listId;
};

// An indexed array of ids that owns them.
class CObSeqIDArray : public CObSeqArray {
public:
    CObSeqIDArray() = default;
    ~CObSeqIDArray() override;

    LONG GetValue() const { return m_value; }
    void SetValue(LONG value) { m_value = value; }
    const CObSeqID& GetArrayID() const { return m_arrayId; }
    CObSeqID& GetArrayID() { return m_arrayId; }

    // Deletes every element, from the last index down, and empties the array.
    virtual void Destroy();

    // The id at index (null for a slot that holds none).
    CObSeqID* GetAt(int index) const;
    CObSeqID* operator[](int index) const { return GetAt(index); }
    using CObSeqArray::operator[];

    // The highest index whose element has the token (name compared byte for byte), or -1.
    int FindToken(LONG token) const;
    int FindName(std::string_view name) const;
    CObSeqID* GetAtToken(LONG token) const;
    CObSeqID* GetAtName(std::string_view name) const;
    // Copies `id` (its CObSeqID part) into the element at index; FALSE for a null id or when
    // there is no element there.
    BOOL ReplaceAt(int index, const CObSeqID* id);
    BOOL ReplaceAtToken(LONG token, const CObSeqID* id);
    // Takes the slot out of the array without deleting its element.
    BOOL RemoveAtToken(LONG token);

private:
    template <class Match>
    int FindLast(Match match) const;

    LONG m_value = 0;
    CObSeqID m_arrayId;
};
