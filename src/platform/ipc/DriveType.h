#pragma once
// The kind of drive that holds a path, with the Windows numbers the suite compares against.
#include <cstdint>
#include <filesystem>

#include "platform/base/WinTypes.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

namespace platform {

// The kind of the file system holding `path`: network file systems (NFS, SMB/CIFS and the like)
// are remote, tmpfs and ramfs a RAM disk, optical-disc file systems a CD-ROM, a disk the kernel
// marks removable is removable, anything else fixed. DRIVE_NO_ROOT_DIR when the path does not
// exist, DRIVE_UNKNOWN when the system cannot tell.
UINT GetDriveType(const std::filesystem::path& path);

// The same from the file system's magic number (statfs f_type) and whether its device is
// removable.
UINT DriveTypeOfFileSystem(std::uint64_t fileSystemType, bool removableDevice);

} // namespace platform
