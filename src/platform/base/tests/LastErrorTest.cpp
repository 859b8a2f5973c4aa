#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <thread>

namespace platform {
namespace {

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenByOtherThread = 12345;
    std::thread other([&seenByOtherThread] {
        seenByOtherThread = GetLastError();
        SetLastError(ERROR_DISK_FULL);
    });
    other.join();
    EXPECT_EQ(seenByOtherThread, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(LastError, ErrnoMapsToWin32Numbers)
{
    struct Case {
        int errnoValue;
        DWORD expected;
    };
    const Case cases[] = {
        {0, ERROR_SUCCESS},
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EISDIR, ERROR_ACCESS_DENIED},
        {EEXIST, ERROR_FILE_EXISTS},
        {ENOSPC, ERROR_DISK_FULL},
        {EDQUOT, ERROR_DISK_FULL},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {EBADF, ERROR_INVALID_HANDLE},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EROFS, ERROR_WRITE_PROTECT},
        {EXDEV, ERROR_NOT_SAME_DEVICE},
        {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EAGAIN, ERROR_LOCK_VIOLATION},
        {EPIPE, ERROR_BROKEN_PIPE},
        {ETIMEDOUT, ERROR_TIMEOUT},
        {ENOSYS, ERROR_CALL_NOT_IMPLEMENTED},
        {EBUSY, ERROR_BUSY},
        {EFBIG, ERROR_FILE_TOO_LARGE},
        {ENOTSUP, ERROR_NOT_SUPPORTED},
        {EHOSTDOWN, ERROR_GEN_FAILURE}, // nothing fits
        {-1, ERROR_GEN_FAILURE},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(Win32ErrorFromErrno(item.errnoValue), item.expected) << "errno " << item.errnoValue;
    }
}

TEST(LastError, SetFromErrnoStoresAndReturnsTheNumber)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SetLastErrorFromErrno(ENOENT), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(LastError, MessagesOfTheCommonNumbers)
{
    struct Case {
        DWORD error;
        const char* expected;
    };
    const Case cases[] = {
        {ERROR_SUCCESS, "The operation completed successfully."},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
        {ERROR_ACCESS_DENIED, "Access is denied."},
        {ERROR_INVALID_HANDLE, "The handle is invalid."},
        {ERROR_SHARING_VIOLATION,
         "The process cannot access the file because it is being used by another process."},
        {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
        {ERROR_DISK_FULL, "There is not enough space on the disk."},
        {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
        {ERROR_FILE_EXISTS, "The file exists."},
        {ERROR_MORE_DATA, "More data is available."},
        {WAIT_TIMEOUT, "The wait operation timed out."},
        {ERROR_NO_MORE_ITEMS, "No more data is available."},
        {ERROR_TIMEOUT, "This operation returned because the timeout period expired."},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(Win32ErrorMessage(item.error), item.expected) << item.error;
    }
}

TEST(LastError, EveryDefinedNumberHasItsOwnText)
{
    const DWORD defined[] = {
        ERROR_INVALID_FUNCTION, ERROR_TOO_MANY_OPEN_FILES, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_DATA,
        ERROR_OUTOFMEMORY, ERROR_INVALID_DRIVE, ERROR_CURRENT_DIRECTORY, ERROR_NOT_SAME_DEVICE,
        ERROR_NO_MORE_FILES, ERROR_WRITE_PROTECT, ERROR_NOT_READY, ERROR_SEEK, ERROR_WRITE_FAULT,
        ERROR_READ_FAULT, ERROR_GEN_FAILURE, ERROR_LOCK_VIOLATION, ERROR_HANDLE_EOF, ERROR_HANDLE_DISK_FULL,
        ERROR_NOT_SUPPORTED, ERROR_BROKEN_PIPE, ERROR_OPEN_FAILED, ERROR_BUFFER_OVERFLOW,
        ERROR_CALL_NOT_IMPLEMENTED, ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_NAME, ERROR_MOD_NOT_FOUND,
        ERROR_PROC_NOT_FOUND, ERROR_DIR_NOT_EMPTY, ERROR_BAD_PATHNAME, ERROR_BUSY, ERROR_FILENAME_EXCED_RANGE,
        ERROR_FILE_TOO_LARGE, ERROR_DIRECTORY, ERROR_NOT_OWNER, ERROR_PARTIAL_COPY, ERROR_INVALID_ADDRESS,
        ERROR_OPERATION_ABORTED, ERROR_IO_PENDING, ERROR_NOACCESS, ERROR_CANTOPEN, ERROR_CANTREAD,
        ERROR_CANTWRITE, ERROR_BADKEY, ERROR_KEY_DELETED, ERROR_INVALID_FLAGS, ERROR_INVALID_WINDOW_HANDLE,
        ERROR_INVALID_THREAD_ID, ERROR_NOT_FOUND,
    };
    std::set<std::string> texts;
    for (const DWORD error : defined) {
        const std::string text = Win32ErrorMessage(error);
        EXPECT_EQ(text.find("Unknown error"), std::string::npos) << error;
        EXPECT_EQ(text.back(), '.') << error;
        EXPECT_TRUE(texts.insert(text).second) << error << " repeats " << text;
    }
}

TEST(LastError, UnknownNumbersAndWrappedNumbers)
{
    EXPECT_EQ(Win32ErrorMessage(12345), "Unknown error 12345 (0x00003039).");
    EXPECT_EQ(Win32ErrorMessage(0xFFFFFFFFu), "Unknown error 4294967295 (0xFFFFFFFF).");
    // The HRESULT form of a Win32 number (facility 7) reads like the number itself.
    EXPECT_EQ(Win32ErrorMessage(0x80070005u), "Access is denied.");
}

} // namespace
} // namespace platform
