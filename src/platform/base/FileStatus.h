#pragma once
// What the file system says about a file or folder, in the shape callers of the original code
// read: times, size, Windows attribute bits and the full path.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform {

struct FileStatus {
    enum Attribute : BYTE {
        normal = 0x80, // a plain file: none of the other bits
        readOnly = 0x01,
        hidden = 0x02, // the name starts with a dot
        directory = 0x10,
        archive = 0x20, // never set: Linux keeps no "changed since backup" mark
    };

    std::time_t created = 0; // birth time where the file system keeps it, else last change
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::uint64_t size = 0;
    BYTE attribute = 0;
    std::string fullName; // absolute path with native separators

    // Fills status for path (either separator); FALSE when it does not exist or cannot be seen.
    static BOOL GetStatus(std::string_view path, FileStatus& status);
};

} // namespace platform
