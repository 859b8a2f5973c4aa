#pragma once
// Hands fuzz input to readers that take a file path, as callers of the trace files do: the bytes
// go into one memory file made on first use and are reached through its /proc path.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

inline const std::string& FuzzInputFile(const std::uint8_t* data, std::size_t size)
{
    static const int descriptor = memfd_create("fuzz-input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    if (descriptor < 0 || ftruncate(descriptor, 0) != 0 ||
        pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    return path;
}
