#include "sequencing/vozivivo/RecordFields.h"

#include "platform/base/ArchiveException.h"

namespace recordfields {

std::string ReadBoundedString(platform::Archive& archive, std::size_t maxLength)
{
    std::string text;
    archive >> text;
    if (text.size() > maxLength)
        RaiseBadRecord();
    return text;
}

std::int32_t ReadElementCount(platform::Archive& archive, std::size_t minElementSize)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<std::uint64_t>(count) * minElementSize > archive.GetBytesRemaining())
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    return count;
}

void WriteStringList(platform::Archive& archive, const std::vector<std::string>& list)
{
    archive.WriteCount(static_cast<DWORD>(list.size()));
    for (const std::string& text : list)
        archive << std::string_view(text);
}

std::vector<std::string> ReadStringList(platform::Archive& archive)
{
    const DWORD count = archive.ReadCount();
    // Every string takes at least its one-byte length.
    if (count > archive.GetBytesRemaining())
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    std::vector<std::string> list(count);
    for (std::string& text : list)
        archive >> text;
    return list;
}

void RaiseBadRecord()
{
    throw platform::ArchiveException(platform::ArchiveException::badSchema);
}

} // namespace recordfields
