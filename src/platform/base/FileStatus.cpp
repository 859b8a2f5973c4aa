#include "platform/base/FileStatus.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "platform/base/WindowsPath.h"

namespace platform {

namespace {

BYTE AttributesOf(const struct statx& info, const std::filesystem::path& path)
{
    BYTE attribute = 0;
    if ((info.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        attribute |= FileStatus::readOnly;
    }
    const std::string name = path.filename().string();
    if (name.size() > 1 && name.front() == '.' && name != "..") {
        attribute |= FileStatus::hidden;
    }
    if (S_ISDIR(info.stx_mode)) {
        attribute |= FileStatus::directory;
    }
    return attribute == 0 ? static_cast<BYTE>(FileStatus::normal) : attribute;
}

} // namespace

BOOL FileStatus::GetStatus(std::string_view path, FileStatus& status)
{
    const std::string native = NormalizeSeparators(path, '/');
    if (native.empty()) {
        return FALSE;
    }
    struct statx info {};
    if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        return FALSE;
    }
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(native, error);
    if (error) {
        return FALSE;
    }
    full = full.lexically_normal();
    std::string fullName = full.string();
    if (fullName.size() > 1 && fullName.back() == '/') {
        fullName.pop_back();
    }
    status.modified = static_cast<std::time_t>(info.stx_mtime.tv_sec);
    status.accessed = static_cast<std::time_t>(info.stx_atime.tv_sec);
    status.created = (info.stx_mask & STATX_BTIME) != 0 ? static_cast<std::time_t>(info.stx_btime.tv_sec)
                                                         : static_cast<std::time_t>(info.stx_ctime.tv_sec);
    status.size = S_ISDIR(info.stx_mode) ? 0 : info.stx_size;
    status.attribute = AttributesOf(info, std::filesystem::path(fullName));
    status.fullName = std::move(fullName);
    return TRUE;
}

} // namespace platform
