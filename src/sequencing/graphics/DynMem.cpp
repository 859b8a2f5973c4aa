#include "sequencing/graphics/DynMem.h"

#include <algorithm>
#include <cstring>
#include <numeric>

CDynMem::CDynMem(int rows, LONG rowSize)
    : m_creator(std::this_thread::get_id()),
      m_rowSize(std::max<LONG>(rowSize, 0)),
      m_totalLength(std::max(rows, 0) * std::max<LONG>(rowSize, 0)),
      m_rowUsage(static_cast<std::size_t>(std::max(rows, 0)), 0)
{
    m_block.reset(new BYTE[static_cast<std::size_t>(m_totalLength) + 1]());
}

CDynMem::~CDynMem()
{
    if (!CheckThread()) {
        // Another thread must not release what the creator allocated; the block stays (a leak
        // the system never causes: it deletes buffers on the thread that made them).
        m_block.release();
    }
}

LONG CDynMem::GetRowLength(int row) const
{
    return row >= 0 && row < GetNoOfRows() ? m_rowUsage[static_cast<std::size_t>(row)] : 0;
}

LONG CDynMem::GetRowStart(int row) const
{
    row = std::clamp(row, 0, GetNoOfRows());
    return std::accumulate(m_rowUsage.begin(), m_rowUsage.begin() + row, LONG{0});
}

bool CDynMem::ReallocMem(LONG extra)
{
    if (!CheckThread()) {
        return false;
    }
    std::unique_ptr<BYTE[]> grown(new BYTE[static_cast<std::size_t>(m_totalLength) + extra + 1]());
    std::memcpy(grown.get(), m_block.get(), static_cast<std::size_t>(m_totalLength));
    m_block = std::move(grown);
    m_totalLength += extra;
    return true;
}

BYTE* CDynMem::Reserve(int row, LONG length, BYTE** rowStart, LONG* offset)
{
    if (row < 0 || row >= GetNoOfRows() || length < 0) {
        return nullptr;
    }
    if (m_totalLength < length + m_totalUsage) {
        if (!ReallocMem(length * GetNoOfRows())) {
            return nullptr;
        }
        m_growthRowSize = length;
    }
    const LONG start = GetRowStart(row);
    const LONG end = start + m_rowUsage[static_cast<std::size_t>(row)];
    std::memmove(m_block.get() + end + length, m_block.get() + end, static_cast<std::size_t>(m_totalUsage - end));
    if (rowStart != nullptr) {
        *rowStart = m_block.get() + start;
    }
    if (offset != nullptr) {
        *offset = m_rowUsage[static_cast<std::size_t>(row)];
    }
    m_rowUsage[static_cast<std::size_t>(row)] += length;
    m_totalUsage += length;
    return m_block.get();
}

BYTE* CDynMem::SetRowData(int row, const BYTE* data, LONG length)
{
    BYTE* rowStart = nullptr;
    LONG offset = 0;
    BYTE* block = Reserve(row, length, &rowStart, &offset);
    if (block != nullptr && data != nullptr) {
        std::memcpy(rowStart + offset, data, static_cast<std::size_t>(length));
    }
    return block;
}

BYTE* CDynMem::SetRowData(int row, const float* data, LONG count)
{
    if (count < 0) {
        return nullptr;
    }
    return SetRowData(row, reinterpret_cast<const BYTE*>(data), count * 4);
}

BYTE* CDynMem::SetRowNullData(int row, LONG length, BYTE** rowStart, LONG* offset)
{
    return Reserve(row, length, rowStart, offset);
}

template <class T>
BYTE* CDynMem::ReserveElements(int row, LONG count, T** rowStart, LONG* offset, BOOL fill, T fillValue)
{
    BYTE* start = nullptr;
    LONG byteOffset = 0;
    BYTE* block = count < 0 ? nullptr : Reserve(row, count * 4, &start, &byteOffset);
    if (block == nullptr) {
        return nullptr;
    }
    T* values = reinterpret_cast<T*>(start);
    if (fill) {
        std::fill(values + byteOffset / 4, values + byteOffset / 4 + count, fillValue);
    }
    if (rowStart != nullptr) {
        *rowStart = values;
    }
    if (offset != nullptr) {
        *offset = byteOffset / 4;
    }
    return block;
}

BYTE* CDynMem::SetRowNullData(int row, LONG count, float** rowStart, LONG* offset, BOOL fill)
{
    return ReserveElements(row, count, rowStart, offset, fill, -9999.0f);
}

BYTE* CDynMem::SetRowNullData(int row, LONG count, DWORD** rowStart, LONG* offset, BOOL fill)
{
    return ReserveElements(row, count, rowStart, offset, fill, DWORD{0});
}

void CDynMem::ResetData()
{
    std::fill(m_rowUsage.begin(), m_rowUsage.end(), 0);
    m_totalUsage = 0;
    std::memset(m_block.get(), 0, static_cast<std::size_t>(m_totalLength));
}

BOOL CDynMem::AddRowAtIndex(int index)
{
    if (index < 0 || index > GetNoOfRows() || !ReallocMem(m_rowSize + m_growthRowSize)) {
        return FALSE;
    }
    m_rowUsage.insert(m_rowUsage.begin() + index, 0);
    return TRUE;
}

BOOL CDynMem::RemoveRowAtIndex(int index)
{
    if (index < 0 || index >= GetNoOfRows() || !CheckThread()) {
        return FALSE;
    }
    const LONG start = GetRowStart(index);
    const LONG length = m_rowUsage[static_cast<std::size_t>(index)];
    std::memmove(m_block.get() + start, m_block.get() + start + length,
                 static_cast<std::size_t>(m_totalUsage - start - length));
    std::memset(m_block.get() + m_totalUsage - length, 0, static_cast<std::size_t>(length));
    m_totalUsage -= length;
    m_rowUsage.erase(m_rowUsage.begin() + index);
    return TRUE;
}
