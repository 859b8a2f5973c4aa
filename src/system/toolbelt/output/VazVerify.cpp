#include "system/toolbelt/output/VazVerify.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/base/DebugTrace.h"

namespace {

// Reads the bytes through the kernel, which reports an unreadable address as an error instead of
// faulting; the copies go to a scratch block and are thrown away.
bool IsReadable(const void* p, std::size_t size)
{
    if (size == 0) {
        return true;
    }
    if (p == nullptr) {
        return false;
    }
    char scratch[4096];
    const auto* at = static_cast<const char*>(p);
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    if (address + size < address) {
        return false; // wraps around the address space
    }
    const pid_t self = getpid();
    while (size > 0) {
        const std::size_t chunk = std::min(size, sizeof(scratch));
        iovec local{scratch, chunk};
        iovec remote{const_cast<char*>(at), chunk};
        const ssize_t read = process_vm_readv(self, &local, 1, &remote, 1, 0);
        if (read <= 0) {
            return false;
        }
        at += read;
        size -= static_cast<std::size_t>(read);
    }
    return true;
}

} // namespace

BOOL VazVerifyX(BOOL condition, const char* file, int line, BOOL silent)
{
    if (condition) {
        return TRUE;
    }
    if (!silent) {
        platform::DebugTraceFormat("VazVerifyX failure detected in file %s, line %d\n", file, line);
    }
    return FALSE;
}

BOOL VazVerifyPtr(const void* p, UINT size, const char* file, int line, BOOL silent)
{
    if (IsReadable(p, size)) {
        return TRUE;
    }
    if (!silent) {
        platform::DebugTraceFormat("VazVerifyPtr failure detected in file %s, line %d\n", file, line);
    }
    return FALSE;
}
