#include "platform/base/DebugTrace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* TraceVariable = "VAZ_DEBUG_TRACE";

// Everything below is guarded by TraceMutex(): the newest capture, and the trace file kept open
// between calls.
std::mutex& TraceMutex()
{
    static std::mutex mutex;
    return mutex;
}

ScopedDebugTraceSink*& NewestSink()
{
    static ScopedDebugTraceSink* sink = nullptr;
    return sink;
}

struct TraceFile {
    std::string path;
    int descriptor = -1;
};

TraceFile& OpenTraceFile()
{
    static TraceFile file;
    return file;
}

bool NamesStandardError(std::string_view setting)
{
    return setting == "1" || setting == "stderr";
}

void WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return; // a trace that cannot be written is not worth failing the caller for
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

int TraceFileDescriptor(const std::string& path)
{
    TraceFile& file = OpenTraceFile();
    if (file.path != path) {
        if (file.descriptor >= 0) {
            ::close(file.descriptor);
        }
        file.path = path;
        file.descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    }
    return file.descriptor;
}

} // namespace

bool IsDebugTraceEnabled()
{
    {
        std::lock_guard lock(TraceMutex());
        if (NewestSink() != nullptr) {
            return true;
        }
    }
    const char* setting = std::getenv(TraceVariable);
    return setting != nullptr && *setting != '\0';
}

void DebugTrace(std::string_view text)
{
    std::lock_guard lock(TraceMutex());
    if (ScopedDebugTraceSink* sink = NewestSink()) {
        sink->Store(text);
        return;
    }
    const char* setting = std::getenv(TraceVariable);
    if (setting == nullptr || *setting == '\0') {
        return;
    }
    int descriptor = STDERR_FILENO;
    if (!NamesStandardError(setting)) {
        const int fileDescriptor = TraceFileDescriptor(setting);
        if (fileDescriptor >= 0) {
            descriptor = fileDescriptor;
        }
    }
    WriteAll(descriptor, text);
}

ScopedDebugTraceSink::ScopedDebugTraceSink()
{
    std::lock_guard lock(TraceMutex());
    previous_ = NewestSink();
    NewestSink() = this;
}

ScopedDebugTraceSink::~ScopedDebugTraceSink()
{
    std::lock_guard lock(TraceMutex());
    // Captures made on different threads may end in any order; unlink this one wherever it is.
    ScopedDebugTraceSink** link = &NewestSink();
    while (*link != nullptr && *link != this) {
        link = &(*link)->previous_;
    }
    if (*link == this) {
        *link = previous_;
    }
}

std::vector<std::string> ScopedDebugTraceSink::Texts() const
{
    std::lock_guard lock(TraceMutex());
    return texts_;
}

void ScopedDebugTraceSink::Store(std::string_view text)
{
    texts_.emplace_back(text);
}

} // namespace platform
