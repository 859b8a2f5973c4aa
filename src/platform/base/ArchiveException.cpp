#include "platform/base/ArchiveException.h"

#include <utility>

#include "platform/base/FileException.h"

namespace platform {

namespace {

std::string Message(ArchiveException::Cause cause, const std::string& fileName)
{
    const std::string name = FileNameForMessage(fileName);
    switch (cause) {
    case ArchiveException::none: return "No error occurred.";
    case ArchiveException::genericException: return "An unknown error occurred while accessing " + name + ".";
    case ArchiveException::readOnly: return "An attempt was made to write to the reading " + name + ".";
    case ArchiveException::endOfFile: return "An attempt was made to access " + name + " past its end.";
    case ArchiveException::writeOnly: return "An attempt was made to read from the writing " + name + ".";
    case ArchiveException::badIndex: return name + " has a bad format.";
    case ArchiveException::badClass: return name + " contained an unexpected object.";
    case ArchiveException::badSchema: return name + " contains an incorrect schema.";
    case ArchiveException::bufferFull: return "The buffer of " + name + " is full.";
    }
    return "An unknown error occurred while accessing " + name + ".";
}

} // namespace

ArchiveException::ArchiveException(Cause cause, std::string fileName)
    : cause_(cause)
    , fileName_(std::move(fileName))
    , message_(Message(cause, fileName_))
{
}

} // namespace platform
