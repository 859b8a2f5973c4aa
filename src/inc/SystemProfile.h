#pragma once
// The system profile vaz.ini as the system manager offers it to the libraries below it: where
// the file is and what a key of it holds. Until the system manager's own shared state takes
// over, the profile is the file vaz.ini in the writable root.
#include <string>
#include <string_view>

#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"

class SystemProfile {
public:
    // The full path of vaz.ini.
    static std::string Path() { return (platform::WritableRoot() / "vaz.ini").string(); }

    static std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback)
    {
        return platform::ProfileFile(Path()).ReadString(section, key, fallback);
    }
};
