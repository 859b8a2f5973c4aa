#include "platform/ipc/DriveType.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

namespace platform {

namespace {

// File system magic numbers (statfs f_type), as the kernel defines them.
constexpr std::uint64_t NfsMagic = 0x6969;
constexpr std::uint64_t SmbMagic = 0x517B;
constexpr std::uint64_t CifsMagic = 0xFF534D42;
constexpr std::uint64_t Smb2Magic = 0xFE534D42;
constexpr std::uint64_t CodaMagic = 0x73757245;
constexpr std::uint64_t AfsMagic = 0x5346414F;
constexpr std::uint64_t CephMagic = 0x00C36400;
constexpr std::uint64_t V9fsMagic = 0x01021997;
constexpr std::uint64_t TmpfsMagic = 0x01021994;
constexpr std::uint64_t RamfsMagic = 0x858458F6;
constexpr std::uint64_t Iso9660Magic = 0x9660;
constexpr std::uint64_t UdfMagic = 0x15013346;

// /sys/dev/block/<major>:<minor> names the device; a partition's flag is on its disk, one up.
bool IsRemovableDevice(dev_t device)
{
    const std::filesystem::path node =
        "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(node, error);
    if (error) {
        return false;
    }
    const std::filesystem::path disk = std::filesystem::exists(real / "partition", error) ? real.parent_path() : real;
    std::ifstream flag(disk / "removable");
    char value = '0';
    return flag.get(value) && value == '1';
}

} // namespace

UINT DriveTypeOfFileSystem(std::uint64_t fileSystemType, bool removableDevice)
{
    switch (fileSystemType) {
    case NfsMagic:
    case SmbMagic:
    case CifsMagic:
    case Smb2Magic:
    case CodaMagic:
    case AfsMagic:
    case CephMagic:
    case V9fsMagic:
        return DRIVE_REMOTE;
    case TmpfsMagic:
    case RamfsMagic:
        return DRIVE_RAMDISK;
    case Iso9660Magic:
    case UdfMagic:
        return DRIVE_CDROM;
    default:
        return removableDevice ? DRIVE_REMOVABLE : DRIVE_FIXED;
    }
}

UINT GetDriveType(const std::filesystem::path& path)
{
    struct statfs fileSystem {};
    struct stat status {};
    if (statfs(path.c_str(), &fileSystem) != 0 || stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? DRIVE_NO_ROOT_DIR : DRIVE_UNKNOWN;
    }
    return DriveTypeOfFileSystem(static_cast<std::uint32_t>(fileSystem.f_type), IsRemovableDevice(status.st_dev));
}

} // namespace platform
