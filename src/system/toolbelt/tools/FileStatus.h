#pragma once
// The directory entry of one found file, in the layout of the Windows find-first/find-next
// record, with accessors for its names; and whether a path names an existing entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

class CxFileStatus {
public:
    static constexpr std::size_t NameSize = 260;
    static constexpr std::size_t ShortNameSize = 14;

    // All zero.
    CxFileStatus() = default;

    const char* GetFilename() const { return m_fileName; }
    const char* Get8_3filename() const { return m_shortName; }
    // The file name before its last dot, or the whole name when it has none.
    std::string GetBasename() const;
    // The file name from its last dot on (dot included), or empty when it has none.
    std::string GetExtension() const;

    // The record as the directory search fills it.
    DWORD m_attributes = 0;
    std::uint64_t m_creationTime = 0;  // file times: 100 ns units since 1601-01-01 UTC
    std::uint64_t m_lastAccessTime = 0;
    std::uint64_t m_lastWriteTime = 0;
    DWORD m_sizeHigh = 0;
    DWORD m_sizeLow = 0;
    DWORD m_reserved0 = 0;
    DWORD m_reserved1 = 0;
    char m_fileName[NameSize] = {};
    char m_shortName[ShortNameSize] = {};
};

// TRUE when a search for the path finds an entry: wildcards are honoured, a directory counts,
// and names are compared regardless of case as the file search does. FALSE for a null or empty path.
BOOL FileExists(const char* path);
