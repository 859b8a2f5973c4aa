#pragma once
// The CRC-32 of a run of memory blocks (the reflected ISO 3309 / zlib polynomial). The value is
// never inverted at the end: with the default start value it is the complement of the usual
// CRC-32, which is what stored dictionaries and sample-table rows carry.
#include "platform/base/WinTypes.h"

class CCalcCRC32 {
public:
    explicit CCalcCRC32(DWORD initialValue = 0xFFFFFFFF) : m_current(initialValue), m_initial(initialValue) {}

    // Adds the bytes to the CRC; a length of 0 (or no bytes) changes nothing.
    CCalcCRC32& CalcBlock(const void* bytes, DWORD length);

    DWORD GetCRC() const { return m_current; }
    // Sets the current value; the start value that Reset returns to stays.
    CCalcCRC32& SetCRC(DWORD value)
    {
        m_current = value;
        return *this;
    }
    CCalcCRC32& Reset()
    {
        m_current = m_initial;
        return *this;
    }

    bool operator==(const CCalcCRC32& other) const { return m_current == other.m_current; }
    bool operator==(DWORD value) const { return m_current == value; }

private:
    DWORD m_current;
    DWORD m_initial;
};
