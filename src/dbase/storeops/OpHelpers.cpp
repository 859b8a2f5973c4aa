#include "dbase/storeops/OpHelpers.h"

#include <cstdio>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/ipc/DiskSpace.h"
#include "platform/ipc/DriveType.h"

namespace {

namespace fs = std::filesystem;

constexpr double bytesPerMB = 1048576.0;
constexpr std::size_t plainFormLength = 8;
// By index spaced * 4 + upper case; the numbered form of a plain form stands two further on.
constexpr const char* nameForms[] = {"Copy-of-", "COPY-OF-", "Copy(%d)-of-", "COPY(%d)-OF-",
                                     "Copy of ",  "COPY OF ",  "Copy(%d) of ",  "COPY(%d) OF "};

StorageProbe PlatformProbe()
{
    StorageProbe probe;
    probe.driveType = [](const fs::path& path) { return platform::GetDriveType(path); };
    probe.availableBytes = [](const fs::path& path) -> std::optional<std::uint64_t> {
        std::optional<platform::DiskSpace> space = platform::GetDiskSpace(path);
        if (!space)
            return std::nullopt;
        return space->availableBytes;
    };
    return probe;
}

StorageProbe& ProbeSlot()
{
    static StorageProbe probe = PlatformProbe();
    return probe;
}

// The path itself, or the nearest folder above it that exists (a file about to be made).
fs::path ExistingPart(fs::path path)
{
    std::error_code error;
    while (!path.empty() && !fs::exists(path, error) && path.has_parent_path() && path.parent_path() != path)
        path = path.parent_path();
    return path;
}

// Whether `name` begins with the form (printf text with at most one %d) and what follows it.
bool ScanForm(const std::string& form, const std::string& name, int& number, std::string& rest)
{
    const std::size_t marker = form.find("%d");
    if (marker == std::string::npos) {
        if (name.compare(0, form.size(), form) != 0 || name.size() == form.size())
            return false;
        rest = name.substr(form.size());
        return true;
    }
    if (name.compare(0, marker, form, 0, marker) != 0)
        return false;
    std::size_t position = marker;
    std::size_t digits = 0;
    while (position + digits < name.size() && std::isdigit(static_cast<unsigned char>(name[position + digits])))
        ++digits;
    if (digits == 0)
        return false;
    number = std::stoi(name.substr(position, digits));
    const std::string tail = form.substr(marker + 2);
    position += digits;
    if (name.compare(position, tail.size(), tail) != 0 || name.size() == position + tail.size())
        return false;
    rest = name.substr(position + tail.size());
    return true;
}

} // namespace

CCopyNameMaker& CCopyNameMaker::SetUpperCase(BOOL on)
{
    upperCase_ = on;
    return *this;
}

CCopyNameMaker& CCopyNameMaker::SetSpaced(BOOL on)
{
    spaced_ = on;
    return *this;
}

CCopyNameMaker& CCopyNameMaker::SetExistsCallback(ExistsCallback callback, const char* context)
{
    exists_ = callback;
    context_ = context;
    return *this;
}

std::string CCopyNameMaker::MakeName(const char* name) const
{
    if (exists_ == nullptr)
        return {};
    if (!exists_(name, context_))
        return name;
    const int index = (spaced_ ? 4 : 0) + (upperCase_ ? 1 : 0);
    const std::string plain = nameForms[index];
    const std::string numbered = nameForms[index + 2];
    const std::string text = name;
    int counter = 0;
    std::string base = text;
    int number = 0;
    std::string rest;
    if (ScanForm(plain, text, number, rest)) {
        counter = 1;
        base = text.substr(plainFormLength);
    } else if (ScanForm(numbered, text, number, rest)) {
        counter = number;
        base = rest;
    }
    for (;;) {
        const std::string candidate =
            counter > 0 ? platform::Format(numbered.c_str(), counter + 1) + base : plain + base;
        if (!exists_(candidate.c_str(), context_))
            return candidate;
        ++counter;
    }
}

const StorageProbe& CurrentStorageProbe()
{
    return ProbeSlot();
}

void SetStorageProbe(StorageProbe probe)
{
    StorageProbe platformProbe = PlatformProbe();
    if (!probe.driveType)
        probe.driveType = platformProbe.driveType;
    if (!probe.availableBytes)
        probe.availableBytes = platformProbe.availableBytes;
    ProbeSlot() = std::move(probe);
}

BOOL IsFixedDrivePath(const fs::path& path)
{
    return CurrentStorageProbe().driveType(ExistingPart(path)) == DRIVE_FIXED;
}

BOOL HasFreeSpaceMB(const fs::path& folder, double sizeMB)
{
    const std::optional<std::uint64_t> available = CurrentStorageProbe().availableBytes(ExistingPart(folder));
    return available && static_cast<double>(*available) / bytesPerMB >= sizeMB;
}

BOOL HasDiskSpaceFor(const fs::path& file, const fs::path& directory)
{
    std::error_code error;
    const std::uint64_t size = fs::file_size(file, error);
    if (error)
        return FALSE;
    const std::optional<std::uint64_t> available = CurrentStorageProbe().availableBytes(ExistingPart(directory));
    if (!available)
        return FALSE;
    return static_cast<double>(size / 1048576u) + 3.0 <= static_cast<double>(*available) / bytesPerMB;
}
