// Reads arbitrary bytes as a profile (INI) file through every reading call: the section and key
// lists, each key's value as text and as a number, the sections' entries, and the Windows-shaped
// functions into buffers too small and large enough. A key the file lists must read back a value,
// and no call may write past the buffer it was given or report more bytes than it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/ProfileFile.h"
#include "FuzzHome.h"
#include "FuzzInputFile.h"

namespace {

constexpr DWORD BufferSizes[] = {1, 2, 7, 300};

// Calls `read` into buffers of every size, each exactly that big, so that a write past one is a
// heap overflow; the result must stay inside the buffer.
template <class Read>
void IntoEveryBuffer(Read read)
{
    for (const DWORD size : BufferSizes) {
        std::vector<char> buffer(size, '\x7F');
        const DWORD copied = read(buffer.data(), size);
        if (copied >= size) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHome();
    const std::string& path = FuzzInputFile(data, size);
    const platform::ProfileFile profile(path);
    std::size_t length = 0;
    for (const std::string& section : profile.Sections()) {
        for (const std::string& key : profile.Keys(section)) {
            const std::optional<std::string> value = profile.ReadString(section, key);
            if (!value) {
                std::abort();
            }
            length += value->size() + profile.ReadInt(section, key, 7);
            IntoEveryBuffer([&](char* buffer, DWORD bytes) {
                return GetPrivateProfileString(section.c_str(), key.c_str(), "fallback", buffer, bytes, path.c_str());
            });
        }
        for (const std::string& entry : profile.SectionEntries(section)) {
            length += entry.size();
        }
        IntoEveryBuffer([&](char* buffer, DWORD bytes) {
            return GetPrivateProfileString(section.c_str(), nullptr, "", buffer, bytes, path.c_str());
        });
        IntoEveryBuffer([&](char* buffer, DWORD bytes) {
            return GetPrivateProfileSection(section.c_str(), buffer, bytes, path.c_str());
        });
    }
    IntoEveryBuffer([&](char* buffer, DWORD bytes) {
        return GetPrivateProfileString(nullptr, nullptr, "", buffer, bytes, path.c_str());
    });
    return static_cast<int>(length & 0);
}
