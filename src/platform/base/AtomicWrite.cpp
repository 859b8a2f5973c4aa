#include "platform/base/AtomicWrite.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kTemporaryNameAttempts = 100;

std::atomic<unsigned> temporaryCounter{0};

FileResult Failure(int errnoValue)
{
    return FileResult{Win32ErrorFromErrno(errnoValue)};
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Creates a new file beside the target under a name no other writer uses; the name starts with a
// dot so folder listings of the suite's own files do not show it.
int CreateTemporarySibling(const std::filesystem::path& path, std::filesystem::path& temporary)
{
    const std::string stem = "." + path.filename().string() + "." + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = FolderOf(path) / (stem + std::to_string(temporaryCounter.fetch_add(1)) + ".tmp");
        const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// Once a rename has happened the new content is in place whatever this reports; a folder that
// cannot be flushed only weakens the guarantee after a power loss, which the caller cannot undo.
void FlushFolder(const std::filesystem::path& folder)
{
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

FileReplacement::FileReplacement(const std::filesystem::path& target) : target_(target)
{
    if (target.empty() || target.filename().empty()) {
        error_ = ERROR_INVALID_NAME;
        return;
    }
    const int descriptor = CreateTemporarySibling(target, temporary_);
    if (descriptor < 0) {
        error_ = Win32ErrorFromErrno(errno);
        temporary_.clear();
        return;
    }
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        fchmod(descriptor, existing.st_mode & 07777) != 0) {
        error_ = Win32ErrorFromErrno(errno);
    }
    close(descriptor);
    if (error_ != ERROR_SUCCESS) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

FileReplacement::~FileReplacement()
{
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
    }
}

FileResult FileReplacement::Commit()
{
    if (temporary_.empty()) {
        return FileResult{error_ != ERROR_SUCCESS ? error_ : ERROR_INVALID_HANDLE};
    }
    int failure = 0;
    const int descriptor = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || fsync(descriptor) != 0) {
        failure = errno;
    }
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (failure == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        unlink(temporary_.c_str());
        temporary_.clear();
        return Failure(failure);
    }
    temporary_.clear();
    FlushFolder(FolderOf(target_));
    return FileResult{};
}

FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    FileReplacement replacement(path);
    if (replacement.Error() != ERROR_SUCCESS) {
        return FileResult{replacement.Error()};
    }
    const int descriptor = open(replacement.TemporaryPath().c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return Failure(errno);
    }
    int failure = 0;
    if (!WriteAll(descriptor, bytes)) {
        failure = errno;
    }
    if (close(descriptor) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        return Failure(failure);
    }
    return replacement.Commit();
}

FileResult ReadToEnd(int descriptor, std::string& bytes)
{
    char chunk[16384];
    for (;;) {
        const ssize_t count = read(descriptor, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return Failure(errno);
        }
        if (count == 0) {
            return FileResult{};
        }
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
}

FileLock::FileLock(const std::filesystem::path& file, Mode mode, std::optional<std::chrono::milliseconds> timeout)
{
    const std::filesystem::path lockPath = LockFilePath(file);
    int descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0 && mode == Mode::Shared && (errno == EACCES || errno == EROFS)) {
        // A reader may share a lock file it cannot write.
        descriptor = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor < 0) {
        error_ = Win32ErrorFromErrno(errno);
        return;
    }
    const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
    if (!timeout) {
        int result;
        do {
            result = flock(descriptor, operation);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            error_ = Win32ErrorFromErrno(errno);
            close(descriptor);
            return;
        }
        descriptor_ = descriptor;
        return;
    }
    // flock has no timed form, so a bounded wait polls with a growing pause.
    const auto deadline = std::chrono::steady_clock::now() + *timeout;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (flock(descriptor, operation | LOCK_NB) == 0) {
            descriptor_ = descriptor;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = Win32ErrorFromErrno(errno);
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            error_ = ERROR_TIMEOUT;
            break;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    close(descriptor);
}

FileLock::~FileLock()
{
    Unlock();
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(other.descriptor_), error_(other.error_)
{
    other.descriptor_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        descriptor_ = other.descriptor_;
        error_ = other.error_;
        other.descriptor_ = -1;
    }
    return *this;
}

void FileLock::Unlock()
{
    if (descriptor_ >= 0) {
        // Closing the only descriptor of the open file releases the flock.
        close(descriptor_);
        descriptor_ = -1;
    }
}

std::filesystem::path FileLock::LockFilePath(const std::filesystem::path& file)
{
    std::filesystem::path lockPath = file;
    lockPath += ".lock";
    return lockPath;
}

} // namespace platform
