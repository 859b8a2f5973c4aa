#include "system/toolbelt/traces/TraceFileReader.h"

#include <string>

#include "platform/base/FileException.h"

TraceFileReader::TraceFileReader(std::string_view path)
    : m_file(path, platform::File::modeRead | platform::File::shareDenyWrite | platform::File::typeBinary)
{
    m_length = m_file.GetLength();
}

bool TraceFileReader::Fits(std::uint64_t offset, std::uint64_t count) const
{
    return offset <= m_length && count <= m_length - offset;
}

void TraceFileReader::ReadAt(std::uint64_t offset, void* buffer, std::uint64_t count)
{
    if (!Fits(offset, count)) {
        throw platform::FileException(platform::FileException::endOfFile, -1, m_file.GetFilePath());
    }
    m_file.Seek(static_cast<std::int64_t>(offset), platform::File::begin);
    // The file may have shrunk since its length was taken; a short read is the same fault.
    if (count != 0 && m_file.Read(buffer, static_cast<std::size_t>(count)) != count) {
        throw platform::FileException(platform::FileException::endOfFile, -1, m_file.GetFilePath());
    }
    m_position = offset + count;
}
