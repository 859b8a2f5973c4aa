// Reads arbitrary bytes as a saved log: the first byte picks the text file form (Load) or the
// compressed archive form (SerializeCompressed), the rest is the input. Either must be refused or
// read without touching memory outside it; a log that was read must then give every one of its
// messages back at every view level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/FileException.h"
#include "platform/base/MemFile.h"
#include "system/sysmaster/LogFile.h"
#include "FuzzInputFile.h"

namespace {

std::size_t WalkEveryLevel(CLogFile& log)
{
    std::size_t length = 0;
    std::string text;
    for (int level = 0; level <= 5; ++level) {
        const auto viewLevel = static_cast<LOGLEVEL>(level);
        const LONG count = log.GetLogMsgCount(viewLevel);
        for (LONG position = 0; position < count; ++position) {
            if (log.GetLogMsg(viewLevel, position, text, position % 2)) {
                length += text.size();
            }
        }
    }
    return length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    CLogFile log;
    if (data[0] % 2 == 0) {
        if (!log.Load(FuzzInputFile(data + 1, size - 1))) {
            return 0;
        }
    } else {
        // A copy of exactly the input's size, so that a read past it is a heap overflow.
        const std::vector<BYTE> body(data + 1, data + size);
        platform::MemFile file;
        file.AttachReadOnly(body.data(), body.size());
        platform::Archive archive(file, platform::Archive::load, 64);
        try {
            if (!log.SerializeCompressed(archive)) {
                return 0;
            }
        } catch (const platform::ArchiveException&) {
            return 0;
        } catch (const platform::FileException&) {
            return 0;
        }
    }
    return static_cast<int>(WalkEveryLevel(log) & 0);
}
