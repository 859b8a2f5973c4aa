#pragma once
// The calling program's own profile, where it keeps its settings (the libraries keep theirs there
// too: the export choices in section "EXPORT", the printer choice). The application base sets
// the file at start-up; until it does, the profile is "<program name>.ini" in the writable root.
#include <string>
#include <string_view>

#include "platform/base/ProfileFile.h"

class ApplicationProfile {
public:
    // A bare file name lies in the writable root (ProfileFile's rule).
    static std::string Path();
    static void SetPath(std::string path);

    static std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback)
    {
        return platform::ProfileFile(Path()).ReadString(section, key, fallback);
    }
};
