#include "platform/ipc/DriveType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/Roots.h"

namespace {

TEST(DriveType, FileSystemKindsGiveTheWindowsDriveTypes)
{
    struct Case {
        std::uint64_t fileSystem;
        bool removable;
        UINT expected;
    };
    const Case cases[] = {
        {0x6969, false, DRIVE_REMOTE},      // NFS
        {0xFF534D42, false, DRIVE_REMOTE},  // CIFS
        {0xFE534D42, false, DRIVE_REMOTE},  // SMB2
        {0x517B, false, DRIVE_REMOTE},      // SMB
        {0x01021994, false, DRIVE_RAMDISK}, // tmpfs
        {0x858458F6, false, DRIVE_RAMDISK}, // ramfs
        {0x9660, true, DRIVE_CDROM},        // ISO 9660
        {0xEF53, false, DRIVE_FIXED},       // ext4
        {0x58465342, false, DRIVE_FIXED},   // XFS
        {0x4D44, true, DRIVE_REMOVABLE},    // FAT on a stick
    };
    for (const Case& test : cases) {
        EXPECT_EQ(platform::DriveTypeOfFileSystem(test.fileSystem, test.removable), test.expected) << test.fileSystem;
    }
}

TEST(DriveType, MissingPathHasNoRoot)
{
    EXPECT_EQ(platform::GetDriveType(platform::RuntimeRoot() / "missing"), DRIVE_NO_ROOT_DIR);
}

TEST(DriveType, TmpfsMountIsARamDisk)
{
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    std::string tmpfsMount;
    while (tmpfsMount.empty() && std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        fields >> device >> mountPoint >> type;
        if (type == "tmpfs" && mountPoint.find('\\') == std::string::npos) {
            tmpfsMount = mountPoint;
        }
    }
    if (tmpfsMount.empty()) {
        GTEST_SKIP() << "no tmpfs mounted here";
    }
    EXPECT_EQ(platform::GetDriveType(tmpfsMount), DRIVE_RAMDISK) << tmpfsMount;
}

} // namespace
