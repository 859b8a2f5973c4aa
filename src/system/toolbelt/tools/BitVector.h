#pragma once
// A set of the numbers 0..127 (selected rows of a plate, capillaries, wells, data channels) held
// in a 16-byte bit table, with a cursor for iterating over the members and a second,
// position-based iteration. Number n lives in byte n / 8 at bit n % 8, least significant first.
//
// The exchange form (byte array and archive) is 24 bytes, integers little-endian: the table
// length (16), the table, the cursor. The count is not stored; loading derives it from the
// table length.
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/Position.h"

namespace platform {
class Archive;
}

class CBitVector {
public:
    static constexpr int TableSize = 16;
    static constexpr int MaxMembers = TableSize * 8;

    CBitVector() = default;
    CBitVector(const CBitVector&) = default;
    CBitVector& operator=(const CBitVector&) = default;
    virtual ~CBitVector() = default;

    // Empty set, count 128, cursor 0.
    void RemoveAll();
    // Every bit set (non-zero flag) or cleared; count and cursor stay.
    CBitVector& SetAll(int flag);

    // Adds n (answers 1) or removes it (answers 0); the cursor becomes n. A number outside
    // 0..127 has no place in the table: nothing changes and 0 is answered.
    int operator+=(int n);
    int operator-=(int n);

    // Whether n is a member (false outside 0..127).
    bool operator==(int n) const { return IsMember(n); }
    bool operator[](int n) const { return IsMember(n); }
    bool operator!=(int n) const { return !IsMember(n); }

    // Equal counts and equal tables; the cursors do not matter.
    bool operator==(const CBitVector& other) const;
    bool operator!=(const CBitVector& other) const { return !(*this == other); }
    // Subset: the other's count is not smaller and it holds every member of this set.
    bool operator<=(const CBitVector& other) const;
    // Superset: this count is not smaller and this set holds every member of the other.
    bool operator>=(const CBitVector& other) const;
    // The members of this set that the other lacks, found with this set's cursor iteration
    // (which moves this set's cursor).
    CBitVector operator-(const CBitVector& other);

    // The number of bit positions in use (128 unless a shorter table was loaded).
    int GetCount() const { return m_count; }
    int GetNumberOfMembers() const;

    // Cursor iteration: the first member, then each next larger one below the count; -1 (and
    // the cursor -1) when there is none.
    int GetFirstSet();
    int GetNextSet();

    // Position iteration: null for an empty set. GetNext answers the member at the position and
    // moves it to the next larger member, or to null after the last; with a null position it
    // answers 0 and moves it to the smallest member.
    POSITION GetFirstPosition() const;
    UINT GetNext(POSITION& position) const;

    // Copies `length` bytes of the table out or in (at most the 16 there are); SetBitTable
    // sets the cursor to 0.
    void GetBitTable(int length, BYTE* bytes) const;
    void SetBitTable(int length, const BYTE* bytes);

    // Replaces the array's contents by the exchange form.
    std::vector<BYTE>& operator>>(std::vector<BYTE>& bytes) const;
    // Loads the exchange form: the count becomes 8 x the stored table length, the stored table
    // bytes are copied and the cursor becomes the stored cursor. A form that is cut short or has
    // a table longer than 16 bytes raises ArchiveException(badSchema) and changes nothing.
    CBitVector& operator<<(const std::vector<BYTE>& bytes);

    // The exchange form preceded by its length (24) as a 4-byte integer.
    void Serialize(platform::Archive& archive);

private:
    bool IsMember(int n) const;
    // The smallest member at or above n and below the count, or -1.
    int NextMemberFrom(int n) const;

    BYTE m_table[TableSize] = {};
    int m_count = MaxMembers;
    int m_cursor = 0;
};
