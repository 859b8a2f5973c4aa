#include "platform/base/TempFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/base/FileException.h"
#include "platform/base/LastError.h"
#include "platform/base/WindowsPath.h"

namespace platform {

namespace {

constexpr std::string_view TempSuffix = ".tmp";

std::string Template(std::string_view folder, std::string_view prefix)
{
    // The prefix names the file; it must not lead into another folder.
    if (prefix.find_first_of("/\\") != std::string_view::npos) {
        throw FileException(FileException::badPath, static_cast<LONG>(ERROR_INVALID_NAME), std::string(prefix));
    }
    std::string path = NormalizeSeparators(folder, '/');
    if (path.empty()) {
        path = ".";
    }
    if (path.back() != '/') {
        path.push_back('/');
    }
    path.append(prefix);
    path.append("XXXXXX");
    return path;
}

[[noreturn]] void ThrowCreateFailure(int errnoValue, const std::string& path)
{
    if (errnoValue == ENOENT || errnoValue == ENOTDIR) {
        throw FileException(FileException::badPath, static_cast<LONG>(ERROR_PATH_NOT_FOUND), path);
    }
    FileException::ThrowErrno(errnoValue, path);
}

} // namespace

std::string CreateTempFile(std::string_view folder, std::string_view prefix)
{
    std::string path = Template(folder, prefix);
    path.append(TempSuffix);
    const int descriptor = ::mkostemps(path.data(), static_cast<int>(TempSuffix.size()), O_CLOEXEC);
    if (descriptor < 0) {
        ThrowCreateFailure(errno, path);
    }
    ::close(descriptor);
    return path;
}

TempFolder::TempFolder(std::string_view prefix)
    : TempFolder(std::filesystem::temp_directory_path().string(), prefix)
{
}

TempFolder::TempFolder(std::string_view parent, std::string_view prefix)
    : path_(Template(parent, prefix))
{
    if (::mkdtemp(path_.data()) == nullptr) {
        ThrowCreateFailure(errno, path_);
    }
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::PathOf(std::string_view name) const
{
    return path_ + "/" + NormalizeSeparators(name, '/');
}

} // namespace platform
