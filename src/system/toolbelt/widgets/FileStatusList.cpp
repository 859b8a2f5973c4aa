#include "system/toolbelt/widgets/FileStatusList.h"

#include "platform/base/FindFiles.h"
#include "platform/base/FixedText.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr DWORD AttributeDirectory = 0x10;
constexpr DWORD AttributeArchive = 0x20;
// 100-nanosecond units between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t FileTimeOf1970 = 116444736000000000ULL;

// The part from the last dot on (dot included), or the whole text without one.
std::string MaskExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot);
}

std::uint64_t FileTimeOf(const std::filesystem::path& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) {
        return 0;
    }
    const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch());
    const long long units = since1970.count() / 100;
    return units < 0 && static_cast<std::uint64_t>(-units) > FileTimeOf1970
               ? 0
               : FileTimeOf1970 + static_cast<std::uint64_t>(units);
}

CxFileStatus* StatusOf(const platform::FindFiles& finder)
{
    auto* status = new CxFileStatus();
    const std::string name = finder.GetFileName();
    std::strncpy(status->m_fileName, name.c_str(), CxFileStatus::NameSize - 1);
    status->m_attributes = finder.IsDirectory() ? AttributeDirectory : AttributeArchive;
    const std::uint64_t length = finder.GetLength();
    status->m_sizeHigh = static_cast<DWORD>(length >> 32);
    status->m_sizeLow = static_cast<DWORD>(length & 0xFFFFFFFFu);
    status->m_lastWriteTime = FileTimeOf(finder.GetFilePath());
    status->m_creationTime = status->m_lastWriteTime;
    status->m_lastAccessTime = status->m_lastWriteTime;
    return status;
}

} // namespace

CFileStatusList::CFileStatusList(const char* nameMask, UINT attributeMask)
    : TOwnedPtrArray<CxFileStatus>(10), m_strNameMask(nameMask != nullptr ? nameMask : ""), m_nAttrMask(attributeMask)
{
    if (nameMask != nullptr) {
        Refresh();
    }
}

CFileStatusList::CFileStatusList(const CFileStatusList& other) : TOwnedPtrArray<CxFileStatus>(10)
{
    AddTailCopies(other);
}

CFileStatusList& CFileStatusList::operator=(const CFileStatusList& other)
{
    if (this != &other) {
        RemoveAll();
        AddTailCopies(other);
    }
    return *this;
}

CFileStatusList& CFileStatusList::SetNameMask(const char* mask)
{
    m_strNameMask = mask != nullptr ? mask : "";
    return *this;
}

CFileStatusList& CFileStatusList::SetAttrMask(UINT mask)
{
    m_nAttrMask = mask;
    return *this;
}

CFileStatusList& CFileStatusList::SetDefaultValues()
{
    m_strNameMask = "*.*";
    m_nAttrMask = 0;
    return *this;
}

UINT CFileStatusList::Refresh()
{
    RemoveAll();
    return Append();
}

UINT CFileStatusList::Append()
{
    if (m_strNameMask.empty()) {
        return 0;
    }
    // Only the name part of the mask has an extension.
    const std::size_t slash = m_strNameMask.find_last_of("/\\");
    const std::string maskExtension =
        MaskExtension(slash == std::string::npos ? m_strNameMask : m_strNameMask.substr(slash + 1));
    platform::FindFiles finder;
    UINT found = 0;
    for (BOOL more = finder.FindFile(m_strNameMask); more;) {
        more = finder.FindNextFile();
        ++found;
        if (platform::CompareNoCase(MaskExtension(finder.GetFileName()), maskExtension) == 0) {
            Add(StatusOf(finder));
        }
    }
    finder.Close();
    return found;
}
