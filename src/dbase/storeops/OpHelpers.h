#pragma once
// Small pieces the operation handlers share: "Copy of" names that do not clash, and the tests of
// the volume a database or backup file goes to (local disk, free space). The volume is read
// through a probe that tests replace.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

class CCopyNameMaker {
public:
    using ExistsCallback = int (*)(const char* name, const char* context);

    CCopyNameMaker& SetUpperCase(BOOL on);
    CCopyNameMaker& SetSpaced(BOOL on);
    CCopyNameMaker& SetExistsCallback(ExistsCallback callback, const char* context);
    // Empty without a callback; the name itself when it is free; else the first free copy name.
    std::string MakeName(const char* name) const;

private:
    BOOL upperCase_ = FALSE;
    BOOL spaced_ = TRUE;
    ExistsCallback exists_ = nullptr;
    const char* context_ = nullptr;
};

// What the handlers read of a volume.
struct StorageProbe {
    // The drive kind (DRIVE_FIXED ...) of the volume holding a path.
    std::function<UINT(const std::filesystem::path&)> driveType;
    // The bytes available to the caller on the volume holding a path; nothing when unreadable.
    std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> availableBytes;
};
// The probe in use (the platform's by default); setting an empty probe restores the platform's.
const StorageProbe& CurrentStorageProbe();
void SetStorageProbe(StorageProbe probe);

// Whether the volume of `path` (or of the nearest folder above it that exists) is a fixed local
// disk.
BOOL IsFixedDrivePath(const std::filesystem::path& path);
// Whether at least `sizeMB` megabytes are free for the caller on the volume of `folder`.
BOOL HasFreeSpaceMB(const std::filesystem::path& folder, double sizeMB);
// Whether `file` fits with 3 MB to spare on the volume of `directory`; FALSE when the file is
// missing or the free space unreadable.
BOOL HasDiskSpaceFor(const std::filesystem::path& file, const std::filesystem::path& directory);
