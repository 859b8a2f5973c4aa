#include "system/toolbelt/objects/ArchiveStringOps.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/base/ArchiveException.h"
#include "platform/base/FixedText.h"

namespace {

// The stored length of a text whose units take `unitSize` bytes each, checked against the bytes
// that remain before anything is read or allocated for it.
DWORD ReadLength(platform::Archive& archive, std::size_t unitSize)
{
    DWORD length = 0;
    archive >> length;
    if (static_cast<std::uint64_t>(length) * unitSize > archive.GetBytesRemaining()) {
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    }
    return length;
}

DWORD StoredLength(std::size_t length)
{
    if (length > UINT32_MAX) {
        throw std::length_error("text too long for a 32-bit length");
    }
    return static_cast<DWORD>(length);
}

} // namespace

platform::Archive& operator<<(platform::Archive& archive, const std::u16string& text)
{
    archive << StoredLength(text.size());
    for (const char16_t unit : text) {
        archive << static_cast<WORD>(unit);
    }
    return archive;
}

platform::Archive& operator>>(platform::Archive& archive, std::u16string& text)
{
    const DWORD length = ReadLength(archive, sizeof(WORD));
    std::u16string loaded;
    loaded.reserve(length);
    for (DWORD i = 0; i < length; ++i) {
        WORD unit = 0;
        archive >> unit;
        loaded.push_back(static_cast<char16_t>(unit));
    }
    text = std::move(loaded);
    return archive;
}

platform::Archive& operator<<(platform::Archive& archive, const char* text)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    archive << StoredLength(length);
    if (length > 0) {
        archive.Write(text, length);
    }
    return archive;
}

platform::Archive& operator>>(platform::Archive& archive, const BndChars& field)
{
    const DWORD length = ReadLength(archive, 1);
    std::string text(length, '\0');
    if (length > 0 && archive.Read(text.data(), length) != length) {
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    }
    if (field.buffer != nullptr && field.capacity > 0) {
        platform::CopyToField(field.buffer, field.capacity, std::string_view(text));
    }
    return archive;
}
