#pragma once
// The error a file operation raises: the cause in the numbering callers compare against, the
// operating-system error in Win32 numbering, and the file it concerns.
#include <exception>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform {

class FileException : public std::exception {
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    // osError -1 means no operating-system error is known.
    explicit FileException(Cause cause = none, LONG osError = -1, std::string fileName = {});

    // The exception for a failed system call on fileName: cause from errno, Win32 number of it.
    static FileException FromErrno(int errnoValue, std::string fileName);
    [[noreturn]] static void ThrowErrno(int errnoValue, std::string fileName);

    static Cause ErrnoToCause(int errnoValue);
    static Cause OsErrorToCause(DWORD win32Error);

    Cause GetCause() const { return cause_; }
    LONG GetOsError() const { return osError_; }
    const std::string& GetFileName() const { return fileName_; }

    // The text shown to a person, naming the file ("an unnamed file" when there is none).
    const std::string& GetErrorMessage() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Cause cause_;
    LONG osError_;
    std::string fileName_;
    std::string message_;
};

// The name a message shows for a file: the name itself, or "an unnamed file".
std::string FileNameForMessage(std::string_view fileName);

} // namespace platform
