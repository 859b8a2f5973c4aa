#include "platform/base/FileException.h"

#include <cerrno>
#include <utility>

#include "platform/base/LastError.h"

namespace platform {

namespace {

const char* MessageFormat(FileException::Cause cause)
{
    switch (cause) {
    case FileException::none: return "No error occurred.";
    case FileException::genericException: return "An unknown error occurred while accessing %1.";
    case FileException::fileNotFound: return "%1 was not found.";
    case FileException::badPath: return "%1 contains an incorrect path.";
    case FileException::tooManyOpenFiles: return "%1 could not be opened because there are too many open files.";
    case FileException::accessDenied: return "Access to %1 was denied.";
    case FileException::invalidFile: return "An incorrect file handle was associated with %1.";
    case FileException::removeCurrentDir: return "%1 could not be removed because it is the current directory.";
    case FileException::directoryFull: return "%1 could not be created because the directory is full.";
    case FileException::badSeek: return "Seek failed on %1";
    case FileException::hardIO: return "A hardware I/O error was reported while accessing %1.";
    case FileException::sharingViolation: return "A sharing violation occurred while accessing %1.";
    case FileException::lockViolation: return "A locking violation occurred while accessing %1.";
    case FileException::diskFull: return "Disk full while accessing %1.";
    case FileException::endOfFile: return "An attempt was made to access %1 past its end.";
    }
    return "An unknown error occurred while accessing %1.";
}

std::string FillIn(std::string_view format, std::string_view name)
{
    std::string text(format);
    const auto at = text.find("%1");
    if (at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return text;
}

} // namespace

std::string FileNameForMessage(std::string_view fileName)
{
    return fileName.empty() ? std::string("an unnamed file") : std::string(fileName);
}

FileException::FileException(Cause cause, LONG osError, std::string fileName)
    : cause_(cause)
    , osError_(osError)
    , fileName_(std::move(fileName))
    , message_(FillIn(MessageFormat(cause), FileNameForMessage(fileName_)))
{
}

FileException FileException::FromErrno(int errnoValue, std::string fileName)
{
    return FileException(ErrnoToCause(errnoValue), static_cast<LONG>(Win32ErrorFromErrno(errnoValue)),
                         std::move(fileName));
}

void FileException::ThrowErrno(int errnoValue, std::string fileName)
{
    throw FromErrno(errnoValue, std::move(fileName));
}

FileException::Cause FileException::ErrnoToCause(int errnoValue)
{
    switch (errnoValue) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case EXDEV:
    case ENODEV:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case ETXTBSY: return sharingViolation;
    case EBADF: return invalidFile;
    case ENOTEMPTY:
    case EBUSY:
        return removeCurrentDir;
    case EMLINK: return directoryFull;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
    case ENXIO:
        return hardIO;
    case EAGAIN: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default: return genericException;
    }
}

FileException::Cause FileException::OsErrorToCause(DWORD win32Error)
{
    switch (win32Error) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
    case ERROR_NO_MORE_FILES:
    case ERROR_OPEN_FAILED:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_INVALID_PARAMETER:
    case ERROR_BUFFER_OVERFLOW:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case ERROR_SEEK: return badSeek;
    case ERROR_NOT_READY:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

} // namespace platform
