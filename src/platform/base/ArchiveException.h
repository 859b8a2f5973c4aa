#pragma once
// The error an archive raises when its bytes do not fit what the reader expects or it is used in
// the wrong direction. Cause numbers are those stored callers compare against.
#include <exception>
#include <string>

namespace platform {

class ArchiveException : public std::exception {
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        readOnly = 2,   // written to while loading
        endOfFile = 3,  // read past the end of the data
        writeOnly = 4,  // read from while storing
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8,
    };

    explicit ArchiveException(Cause cause = none, std::string fileName = {});

    Cause GetCause() const { return cause_; }
    const std::string& GetFileName() const { return fileName_; }

    // The text shown to a person; an archive over memory is "an unnamed file".
    const std::string& GetErrorMessage() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Cause cause_;
    std::string fileName_;
    std::string message_;
};

} // namespace platform
