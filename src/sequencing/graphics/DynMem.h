#pragma once
// A growable buffer of rows in one contiguous block: the points of every subset of a plot
// window. Rows lie one after another in row order with no gaps; row r starts at the sum of the
// used lengths of rows 0 to r-1. A write appends at the end of its row and moves the later rows
// up; when the block is full it grows by the write's length times the row count, so the other
// rows can grow as much without another allocation.
//
// Only the creating thread may grow or release the block: elsewhere a write that needs growth
// returns null and reserves nothing, and the destructor leaves the block alone (it is released
// when the creating thread's last reference goes, see the destructor).
#include <memory>
#include <thread>
#include <vector>

#include "platform/base/WinTypes.h"

class CDynMem {
public:
    // rows rows of nominal rowSize bytes, zeroed, each row empty.
    CDynMem(int rows, LONG rowSize);
    CDynMem(const CDynMem&) = delete;
    CDynMem& operator=(const CDynMem&) = delete;
    virtual ~CDynMem();

    // Appends length bytes (or floats) at the end of row and gives the start of the block, which
    // growth may have moved; null for a row outside 0..rows-1, a negative length or a refused
    // growth, and nothing changes then.
    BYTE* SetRowData(int row, const BYTE* data, LONG length);
    BYTE* SetRowData(int row, const float* data, LONG count);
    // Reserves length bytes at the end of row without writing them; rowStart gets the row's start
    // and offset its previous used length (the reserved space's offset in the row).
    BYTE* SetRowNullData(int row, LONG length, BYTE** rowStart, LONG* offset);
    // The same in 4-byte elements; with fill set the reserved elements are filled with -9999
    // (floats) or 0.
    BYTE* SetRowNullData(int row, LONG count, float** rowStart, LONG* offset, BOOL fill);
    BYTE* SetRowNullData(int row, LONG count, DWORD** rowStart, LONG* offset, BOOL fill);

    // Every row empty, the block zeroed.
    void ResetData();
    // Inserts an empty row at index (0..rows) and grows the block by the nominal row size plus
    // the growth row size; false for an index outside or on another thread.
    BOOL AddRowAtIndex(int index);
    // Takes the row's bytes and its entry out; false for an index outside or on another thread.
    BOOL RemoveRowAtIndex(int index);

    int GetNoOfRows() const { return static_cast<int>(m_rowUsage.size()); }
    LONG GetTotalLength() const { return m_totalLength; }
    LONG GetTotalUsage() const { return m_totalUsage; }
    BYTE* GetStrPtr() const { return m_block.get(); }
    // Bytes used in row, 0 for a row outside.
    LONG GetRowLength(int row) const;
    // Offset of row's first byte in the block.
    LONG GetRowStart(int row) const;

protected:
    // Grows the block by extra zeroed bytes, keeping its content; false on another thread.
    bool ReallocMem(LONG extra);
    bool CheckThread() const { return std::this_thread::get_id() == m_creator; }

private:
    BYTE* Reserve(int row, LONG length, BYTE** rowStart, LONG* offset);
    template <class T>
    BYTE* ReserveElements(int row, LONG count, T** rowStart, LONG* offset, BOOL fill, T fillValue);

    std::thread::id m_creator;
    std::unique_ptr<BYTE[]> m_block;
    LONG m_rowSize;
    LONG m_totalLength;
    LONG m_totalUsage = 0;
    LONG m_growthRowSize = 0;
    std::vector<LONG> m_rowUsage;
};
