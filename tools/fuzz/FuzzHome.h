#pragma once
// Gives a fuzz program a writable root and instance of its own (a fresh temporary folder), so
// that readers which find their files under the writable root read the fuzz input there and the
// user's own files are never touched. The folder is made on the first call, before anything reads
// the environment, and removed when the program ends.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

inline const std::filesystem::path& FuzzHome()
{
    static const std::filesystem::path home = [] {
        static std::string folder = (std::filesystem::temp_directory_path() / "vaz-fuzz-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr || setenv("VAZ_HOME", folder.c_str(), 1) != 0 ||
            setenv("VAZ_INSTANCE", ("fuzz-" + std::to_string(getpid())).c_str(), 1) != 0) {
            std::abort();
        }
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
        return std::filesystem::path(folder);
    }();
    return home;
}
