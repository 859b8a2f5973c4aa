#include "system/toolbelt/tools/BitVector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"

namespace {

constexpr std::size_t ExchangeSize = 4 + CBitVector::TableSize + 4;

void PutInt32(std::vector<BYTE>& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<BYTE>(bits >> (8 * i)));
    }
}

std::int32_t TakeInt32(const BYTE* bytes)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

bool InRange(int n)
{
    return n >= 0 && n < CBitVector::MaxMembers;
}

// A position holds the byte index plus one in its low 16 bits and the bit in its high 16 bits,
// so no member's position is null.
POSITION MakePosition(int member)
{
    const auto handle = static_cast<std::uintptr_t>((member / 8) + 1) | (static_cast<std::uintptr_t>(member % 8) << 16);
    return reinterpret_cast<POSITION>(handle);
}

int MemberAt(POSITION position)
{
    const auto handle = reinterpret_cast<std::uintptr_t>(position);
    const int byteIndex = static_cast<int>(handle & 0xFFFFu) - 1;
    const int bit = static_cast<int>((handle >> 16) & 0xFFFFu);
    return byteIndex * 8 + bit;
}

} // namespace

void CBitVector::RemoveAll()
{
    std::fill(std::begin(m_table), std::end(m_table), BYTE{0});
    m_count = MaxMembers;
    m_cursor = 0;
}

CBitVector& CBitVector::SetAll(int flag)
{
    std::fill(std::begin(m_table), std::end(m_table), flag != 0 ? BYTE{0xFF} : BYTE{0});
    return *this;
}

int CBitVector::operator+=(int n)
{
    if (!InRange(n)) {
        return 0;
    }
    m_table[n / 8] = static_cast<BYTE>(m_table[n / 8] | (1u << (n % 8)));
    m_cursor = n;
    return 1;
}

int CBitVector::operator-=(int n)
{
    if (!InRange(n)) {
        return 0;
    }
    m_table[n / 8] = static_cast<BYTE>(m_table[n / 8] & ~(1u << (n % 8)));
    m_cursor = n;
    return 0;
}

bool CBitVector::IsMember(int n) const
{
    return InRange(n) && (m_table[n / 8] & (1u << (n % 8))) != 0;
}

int CBitVector::NextMemberFrom(int n) const
{
    const int end = std::min(m_count, MaxMembers);
    for (int candidate = std::max(n, 0); candidate < end; ++candidate) {
        if (IsMember(candidate)) {
            return candidate;
        }
    }
    return -1;
}

bool CBitVector::operator==(const CBitVector& other) const
{
    return m_count == other.m_count && std::memcmp(m_table, other.m_table, sizeof m_table) == 0;
}

bool CBitVector::operator<=(const CBitVector& other) const
{
    if (other.m_count < m_count) {
        return false;
    }
    for (int n = NextMemberFrom(0); n >= 0; n = NextMemberFrom(n + 1)) {
        if (!other.IsMember(n)) {
            return false;
        }
    }
    return true;
}

bool CBitVector::operator>=(const CBitVector& other) const
{
    return other <= *this;
}

CBitVector CBitVector::operator-(const CBitVector& other)
{
    CBitVector difference;
    for (int n = GetFirstSet(); n >= 0; n = GetNextSet()) {
        if (!other.IsMember(n)) {
            difference += n;
        }
    }
    return difference;
}

int CBitVector::GetNumberOfMembers() const
{
    int members = 0;
    for (int n = NextMemberFrom(0); n >= 0; n = NextMemberFrom(n + 1)) {
        ++members;
    }
    return members;
}

int CBitVector::GetFirstSet()
{
    m_cursor = -1;
    return GetNextSet();
}

int CBitVector::GetNextSet()
{
    // A loaded cursor may be any number; nothing lies above the last member.
    m_cursor = m_cursor >= MaxMembers - 1 ? -1 : NextMemberFrom(m_cursor + 1);
    return m_cursor;
}

POSITION CBitVector::GetFirstPosition() const
{
    const int first = NextMemberFrom(0);
    return first < 0 ? nullptr : MakePosition(first);
}

UINT CBitVector::GetNext(POSITION& position) const
{
    if (position == nullptr) {
        position = GetFirstPosition();
        return 0;
    }
    const int member = MemberAt(position);
    const int next = NextMemberFrom(member + 1);
    position = next < 0 ? nullptr : MakePosition(next);
    return static_cast<UINT>(member);
}

void CBitVector::GetBitTable(int length, BYTE* bytes) const
{
    if (bytes != nullptr && length > 0) {
        std::memcpy(bytes, m_table, static_cast<std::size_t>(std::min(length, TableSize)));
    }
}

void CBitVector::SetBitTable(int length, const BYTE* bytes)
{
    if (bytes != nullptr && length > 0) {
        std::memcpy(m_table, bytes, static_cast<std::size_t>(std::min(length, TableSize)));
    }
    m_cursor = 0;
}

std::vector<BYTE>& CBitVector::operator>>(std::vector<BYTE>& bytes) const
{
    bytes.clear();
    bytes.reserve(ExchangeSize);
    PutInt32(bytes, TableSize);
    bytes.insert(bytes.end(), std::begin(m_table), std::end(m_table));
    PutInt32(bytes, m_cursor);
    return bytes;
}

CBitVector& CBitVector::operator<<(const std::vector<BYTE>& bytes)
{
    if (bytes.size() < 8) {
        throw platform::ArchiveException(platform::ArchiveException::badSchema);
    }
    const std::int32_t length = TakeInt32(bytes.data());
    if (length < 0 || length > TableSize || bytes.size() < static_cast<std::size_t>(8 + length)) {
        throw platform::ArchiveException(platform::ArchiveException::badSchema);
    }
    std::memcpy(m_table, bytes.data() + 4, static_cast<std::size_t>(length));
    m_count = 8 * length;
    m_cursor = TakeInt32(bytes.data() + 4 + length);
    return *this;
}

void CBitVector::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        std::vector<BYTE> bytes;
        *this >> bytes;
        archive << static_cast<DWORD>(bytes.size());
        archive.Write(bytes.data(), bytes.size());
        return;
    }
    DWORD size = 0;
    archive >> size;
    if (size > ExchangeSize) {
        throw platform::ArchiveException(platform::ArchiveException::badSchema);
    }
    std::vector<BYTE> bytes(size);
    if (archive.Read(bytes.data(), bytes.size()) != bytes.size()) {
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    }
    *this << bytes;
}
