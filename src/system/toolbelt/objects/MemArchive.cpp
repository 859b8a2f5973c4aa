#include "system/toolbelt/objects/MemArchive.h"

#include <cstring>
#include <string>

#include "inc/ErrorReport.h"
#include "system/toolbelt/traces/Crc32.h"

namespace {

// The archive writes nothing on destruction: the data belongs to this object or to a caller
// whose memory may be gone by then.
UINT WithoutFlushOnDelete(UINT mode)
{
    return (mode & platform::Archive::load) | platform::Archive::bNoFlushOnDelete;
}

} // namespace

// The original's file grew in steps of 1024 bytes; MemFile grows as it needs.
CMemArchive::CMemArchive(UINT mode) : platform::Archive(file, WithoutFlushOnDelete(mode), DefaultBufferSize) {}

CMemArchive::~CMemArchive() = default;

CMemArchive& CMemArchive::operator=(const CMemArchive& other)
{
    if (&other != this) {
        SetData(other.GetDataPtr(), other.GetDataSize());
        SetMode(other.IsLoading() ? platform::Archive::load : platform::Archive::store);
    }
    return *this;
}

void CMemArchive::Settle() const
{
    // Flushing changes no data, only where the bytes sit; const callers may ask for it.
    const_cast<CMemArchive*>(this)->Flush();
}

DWORD CMemArchive::GetDataSize() const
{
    Settle();
    return static_cast<DWORD>(file.GetLength());
}

const BYTE* CMemArchive::GetDataPtr() const
{
    Settle();
    return file.GetData();
}

DWORD CMemArchive::GetData(std::vector<BYTE>& bytes) const
{
    const DWORD size = GetDataSize();
    const BYTE* data = GetDataPtr();
    bytes.assign(data, data + size);
    return size;
}

CMemArchive& CMemArchive::SetData(const BYTE* bytes, DWORD size)
{
    Flush();
    if (size > 0 && bytes != nullptr) {
        std::vector<BYTE> copy(bytes, bytes + size); // `bytes` may lie in the current data
        file.Close();
        m_privateCopy = std::move(copy);
        file.Attach(m_privateCopy.data(), m_privateCopy.size());
    }
    return *this;
}

CMemArchive& CMemArchive::Attach(BYTE* bytes, DWORD size)
{
    Flush();
    file.Close();
    m_privateCopy.clear();
    file.Attach(bytes, size);
    return *this;
}

CMemArchive& CMemArchive::SetMode(UINT mode)
{
    platform::Archive::SetMode(WithoutFlushOnDelete(mode));
    return *this;
}

bool CMemArchive::operator==(const CMemArchive& other) const
{
    const DWORD size = GetDataSize();
    if (size != other.GetDataSize()) {
        return false;
    }
    return size == 0 || std::memcmp(GetDataPtr(), other.GetDataPtr(), size) == 0;
}

DWORD CMemArchive::GetCRC() const
{
    const DWORD size = GetDataSize();
    return CCalcCRC32(0xFFFFFFFF).CalcBlock(GetDataPtr(), size).GetCRC();
}

const BYTE* CMemArchive::GetCurrentPointer()
{
    Flush();
    return file.GetData() + GetPosition();
}

DWORD CMemArchive::GetSizeOfDataRemaining()
{
    Flush();
    return static_cast<DWORD>(file.GetLength() - GetPosition());
}

platform::Archive& CSAR_extract::Extract(platform::Archive& archive)
{
    std::string text;
    archive >> text;
    if (m_buffer == nullptr || m_size == 0) {
        YxErr << "Bad string length in CSAR_extract(CArchive &)" << YxeThrow;
        return archive;
    }
    m_buffer[0] = '\0';
    if (text.size() >= m_size) {
        YxErr << "Bad string length in CSAR_extract(CArchive &)" << YxeThrow;
        return archive;
    }
    std::memcpy(m_buffer, text.c_str(), text.size() + 1);
    return archive;
}
