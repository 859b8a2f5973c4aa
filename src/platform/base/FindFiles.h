#pragma once
// Lists the entries of a folder whose names match a wildcard pattern, the way callers of the
// original code walk folders: FindFile, then FindNextFile before each entry is read.
//
//     FindFiles finder;
//     for (BOOL more = finder.FindFile(folder + "/*.fsa"); more;) {
//         more = finder.FindNextFile();
//         if (!finder.IsDots()) { ... finder.GetFilePath() ... }
//     }
//
// '*' and '?' match case-insensitively on the name part only; "*.*" matches every name. The
// entries come sorted by name, ignoring case, so a walk is repeatable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

// True when name matches the wildcard pattern ('*' any run, '?' one character), ignoring ASCII case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

class FindFiles {
public:
    // Looks up the entries (either separator in the path; "." and ".." included when they match).
    // FALSE, with the last error set, when nothing matches or the folder cannot be read.
    BOOL FindFile(std::string_view pattern = "*.*");
    // Steps to the next entry; returns FALSE when that entry is the last one.
    BOOL FindNextFile();
    void Close();

    // The current entry (empty values before the first FindNextFile).
    std::string GetFileName() const;
    std::string GetFilePath() const; // absolute folder path and name
    std::string GetFileTitle() const; // the name without its extension
    std::string GetRoot() const { return folder_; }
    std::uint64_t GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;

private:
    struct Entry {
        std::string name;
        bool directory = false;
        std::uint64_t length = 0;
    };
    const Entry* Current() const;

    std::string folder_;
    std::vector<Entry> entries_;
    std::size_t next_ = 0; // index of the entry FindNextFile moves to
};

} // namespace platform
