#pragma once
// The system profile vaz.ini as the system manager offers it to the libraries below it: where
// the file is and what a key of it holds.
//
// When the system manager is loaded in the process, the path is the one its shared state holds,
// after it made sure the profile is located and loaded (it installs itself as the path source when
// it loads). Without it, and while the shared state names no profile, the profile is vaz.ini in the
// writable root, where the system manager also creates it.
#include <atomic>
#include <string>
#include <string_view>

#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"

class SystemProfile {
public:
    // The vaz.ini the system manager's shared state names, or an empty text.
    using PathSource = std::string (*)();

    // The full path of vaz.ini.
    static std::string Path()
    {
        if (const PathSource source = Source().load()) {
            std::string path = source();
            if (!path.empty()) {
                return path;
            }
        }
        return (platform::WritableRoot() / "vaz.ini").string();
    }

    static std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback)
    {
        return platform::ProfileFile(Path()).ReadString(section, key, fallback);
    }

    // Set by the system manager when it is loaded into the process.
    static void SetPathSource(PathSource source) { Source().store(source); }

private:
    // One for the whole process, whichever library asks.
    static std::atomic<PathSource>& Source()
    {
        static std::atomic<PathSource> source{nullptr};
        return source;
    }
};
