// Reads arbitrary bytes as the current user's registry hive file and walks every key it holds
// through the public calls: sub-keys and values listed by index, each value read back by its name
// into a buffer of exactly the size the listing reported. Nothing may be read or written outside
// a buffer, and a listed value must read back with the type and size it was listed with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Registry.h"
#include "FuzzHome.h"

namespace {

namespace fs = std::filesystem;

fs::path hiveFile;
fs::path previousHive;
fs::path nextHive;

// The registry reads a hive again only when its file was replaced. The file it read last is kept
// under another name while the next one is written, so the new file never gets its inode and
// looks like the one already read.
void ReplaceHive(const std::uint8_t* data, std::size_t size)
{
    std::error_code error;
    fs::rename(hiveFile, previousHive, error);
    {
        std::ofstream out(nextHive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) {
            std::abort();
        }
    }
    fs::rename(nextHive, hiveFile);
}

void WalkValues(HKEY key)
{
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        DWORD dataSize = 0;
        const LONG result = RegEnumValue(key, index, name, &nameSize, nullptr, &type, nullptr, &dataSize);
        if (result == ERROR_MORE_DATA) {
            continue; // a name longer than any the calls accept
        }
        if (result != ERROR_SUCCESS) {
            return;
        }
        if (nameSize >= sizeof name || name[nameSize] != '\0') {
            std::abort();
        }
        if (std::strlen(name) != nameSize) {
            continue; // a NUL inside the name: no call can name the value
        }
        std::vector<BYTE> data(dataSize);
        DWORD readSize = dataSize;
        DWORD readType = 0;
        if (RegQueryValueEx(key, name, nullptr, &readType, data.data(), &readSize) != ERROR_SUCCESS ||
            readSize != dataSize || readType != type) {
            std::abort();
        }
    }
}

void WalkKey(HKEY key, int depth)
{
    WalkValues(key);
    if (depth == 16) {
        return;
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameSize = sizeof name;
        const LONG result = RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return;
        }
        if (nameSize >= sizeof name || name[nameSize] != '\0') {
            std::abort();
        }
        HKEY child = nullptr;
        if (RegOpenKeyEx(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            WalkKey(child, depth + 1);
            RegCloseKey(child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const fs::path folder = FuzzHome() / "registry";
    fs::create_directories(folder);
    hiveFile = folder / "user.reg";
    previousHive = folder / "user.reg.read";
    nextHive = folder / "user.reg.next";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReplaceHive(data, size);
    HKEY top = nullptr;
    const LONG result = RegOpenKeyEx(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &top);
    if (result != ERROR_SUCCESS) {
        return 0;
    }
    WalkKey(top, 0);
    RegCloseKey(top);
    return 0;
}
