#include "platform/base/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/FileException.h"
#include "platform/base/LastError.h"
#include "platform/base/WindowsPath.h"

namespace platform {

namespace {

int OpenFlagsToPosix(UINT openFlags)
{
    int flags = O_CLOEXEC;
    if ((openFlags & File::modeReadWrite) != 0) {
        flags |= O_RDWR;
    } else if ((openFlags & File::modeWrite) != 0) {
        flags |= O_WRONLY;
    } else {
        flags |= O_RDONLY;
    }
    if ((openFlags & File::modeCreate) != 0) {
        flags |= O_CREAT;
        if ((openFlags & File::modeNoTruncate) == 0) {
            flags |= O_TRUNC;
        }
    }
    return flags;
}

// Windows tells a missing file from a missing folder; so do we.
bool ParentFolderMissing(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) {
        return false;
    }
    std::error_code error;
    return !std::filesystem::is_directory(parent, error);
}

FileException OpenFailure(int errnoValue, const std::string& path)
{
    if (errnoValue == ENOENT && ParentFolderMissing(path)) {
        return FileException(FileException::badPath, static_cast<LONG>(ERROR_PATH_NOT_FOUND), path);
    }
    return FileException::FromErrno(errnoValue, path);
}

} // namespace

File::File(std::string_view path, UINT openFlags)
{
    FileException error;
    if (!Open(path, openFlags, &error)) {
        throw error;
    }
}

File::~File()
{
    Abort();
}

BOOL File::Open(std::string_view path, UINT openFlags, FileException* error)
{
    Abort();
    const std::string native = NormalizeSeparators(path, '/');
    auto fail = [&](const FileException& failure) {
        if (error != nullptr) {
            *error = failure;
        }
        return FALSE;
    };
    if (native.empty()) {
        return fail(FileException(FileException::badPath, static_cast<LONG>(ERROR_PATH_NOT_FOUND), native));
    }
    int descriptor = -1;
    do {
        descriptor = ::open(native.c_str(), OpenFlagsToPosix(openFlags), 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return fail(OpenFailure(errno, native));
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        return fail(FileException(FileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED), native));
    }
    descriptor_ = descriptor;
    openFlags_ = openFlags;
    path_ = native;
    return TRUE;
}

void File::ThrowErrno(int errnoValue) const
{
    FileException::ThrowErrno(errnoValue, path_);
}

void File::CheckOpen() const
{
    if (descriptor_ < 0) {
        throw FileException(FileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), path_);
    }
}

std::size_t File::Read(void* buffer, std::size_t count)
{
    CheckOpen();
    if ((openFlags_ & (modeWrite | modeReadWrite)) == modeWrite) {
        throw FileException(FileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED), path_);
    }
    auto* bytes = static_cast<BYTE*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(descriptor_, bytes + done, count - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void File::Write(const void* buffer, std::size_t count)
{
    CheckOpen();
    if ((openFlags_ & (modeWrite | modeReadWrite)) == 0) {
        throw FileException(FileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED), path_);
    }
    const auto* bytes = static_cast<const BYTE*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(descriptor_, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno);
        }
        if (put == 0) {
            ThrowErrno(ENOSPC);
        }
        done += static_cast<std::size_t>(put);
    }
}

std::uint64_t File::Seek(std::int64_t offset, SeekPosition from)
{
    CheckOpen();
    int whence = SEEK_SET;
    switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: throw FileException(FileException::badSeek, static_cast<LONG>(ERROR_INVALID_PARAMETER), path_);
    }
    const off_t position = ::lseek(descriptor_, static_cast<off_t>(offset), whence);
    if (position < 0) {
        // Landing before the start is the one failure callers meet in practice.
        if (errno == EINVAL) {
            throw FileException(FileException::badSeek, static_cast<LONG>(ERROR_SEEK), path_);
        }
        ThrowErrno(errno);
    }
    return static_cast<std::uint64_t>(position);
}

std::uint64_t File::GetPosition() const
{
    CheckOpen();
    const off_t position = ::lseek(descriptor_, 0, SEEK_CUR);
    if (position < 0) {
        ThrowErrno(errno);
    }
    return static_cast<std::uint64_t>(position);
}

std::uint64_t File::GetLength() const
{
    CheckOpen();
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        ThrowErrno(errno);
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void File::SetLength(std::uint64_t length)
{
    CheckOpen();
    if (length > static_cast<std::uint64_t>(INT64_MAX)) {
        ThrowErrno(EFBIG);
    }
    int result = 0;
    do {
        result = ::ftruncate(descriptor_, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ThrowErrno(errno);
    }
}

void File::Flush()
{
    CheckOpen();
    if ((openFlags_ & (modeWrite | modeReadWrite)) == 0) {
        return;
    }
    if (::fsync(descriptor_) != 0 && errno != EINVAL) {
        ThrowErrno(errno);
    }
}

void File::Close()
{
    if (descriptor_ < 0) {
        return;
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    // close() must not be repeated after EINTR on Linux: the descriptor is gone either way.
    if (::close(descriptor) != 0 && errno != EINTR) {
        ThrowErrno(errno);
    }
}

void File::Abort()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

std::string File::GetFileName() const
{
    return std::filesystem::path(path_).filename().string();
}

void File::Remove(std::string_view path)
{
    const std::string native = NormalizeSeparators(path, '/');
    if (::unlink(native.c_str()) != 0) {
        throw OpenFailure(errno, native);
    }
}

void File::Rename(std::string_view oldPath, std::string_view newPath)
{
    const std::string from = NormalizeSeparators(oldPath, '/');
    const std::string to = NormalizeSeparators(newPath, '/');
    // An existing target is never replaced, so a rename cannot destroy another file.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        throw OpenFailure(errno, from);
    }
    // This file system cannot refuse to replace; check first.
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) {
        throw FileException::FromErrno(EEXIST, from);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw OpenFailure(errno, from);
    }
}

} // namespace platform
