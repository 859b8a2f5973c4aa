// Loads whatever the bytes say from an archive: the first byte of each step picks what to read
// (numbers of every width, strings, counts, lines, raw runs), the rest is the archive. The only
// acceptable failure is the archive's own exception; anything else (a crash, a read past the
// data, an allocation beyond the bytes that remain) is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"

namespace {

using platform::Archive;
using platform::ArchiveException;
using platform::MemFile;

void Step(Archive& archive, BYTE choice, std::uint64_t& sink)
{
    switch (choice % 12) {
    case 0: { BYTE value = 0; archive >> value; sink += value; break; }
    case 1: { WORD value = 0; archive >> value; sink += value; break; }
    case 2: { DWORD value = 0; archive >> value; sink += value; break; }
    case 3: { std::int64_t value = 0; archive >> value; sink += static_cast<std::uint64_t>(value); break; }
    case 4: { double value = 0; archive >> value; sink += value == value ? 1 : 0; break; }
    case 5: { float value = 0; archive >> value; sink += value == value ? 1 : 0; break; }
    case 6: { bool value = false; archive >> value; sink += value ? 1 : 0; break; }
    case 7:
    case 8: {
        std::string text;
        archive >> text;
        sink += text.size();
        break;
    }
    case 9: {
        // A count is followed by that many strings, as in the stored lists.
        const DWORD count = archive.ReadCount();
        for (DWORD index = 0; index < count; ++index) {
            std::string text;
            archive >> text;
            sink += text.size();
        }
        break;
    }
    case 10: {
        std::string line;
        sink += archive.ReadString(line) ? line.size() : 0;
        break;
    }
    default: {
        BYTE run[300];
        sink += archive.Read(run, choice);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The choices come from the front, the archive is the rest: a copy of exactly its size, so
    // that a read past it is a heap overflow the sanitizer reports.
    const std::size_t choices = std::min<std::size_t>(data[0] % 16 + 1, size - 1);
    const std::vector<BYTE> body(data + 1 + choices, data + size);
    MemFile file;
    file.AttachReadOnly(body.data(), body.size());
    Archive archive(file, Archive::load, 64);
    std::uint64_t sink = 0;
    try {
        for (std::size_t index = 0; index < choices; ++index) {
            Step(archive, data[1 + index], sink);
        }
    } catch (const ArchiveException& error) {
        if (error.GetCause() != ArchiveException::endOfFile) {
            __builtin_trap();
        }
    }
    return static_cast<int>(sink & 0);
}
