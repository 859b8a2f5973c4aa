#include "dbase/storecore/ObjectFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/base/AtomicWrite.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/WindowsPath.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace storecore {

namespace {

struct ExtensionOfType {
    LONG type;
    const char* extension;
};

constexpr std::array<ExtensionOfType, 12> Extensions{{
    {1002, ".YXA"},  // sequence analysis parameters
    {1009, ".YXD"},  // size standard
    {1010, ".YXL"},  // locus tag
    {1011, ".YXF"},  // fragment analysis parameters
    {1012, ".YXN"},  // SNP locus tag
    {3001, ".YXM"},  // run method
    {10001, ".YXS"}, // sample data
    {10002, ".YXR"}, // sequence result
    {10006, ".YXG"}, // optical (galvo) scan data
    {10008, ".YXU"}, // fragment analysis result
    {14000, ".YXT"}, // sample table
    {14010, ".YXX"}, // sample table result
}};

constexpr std::size_t TypeCodeSize = 4;

// The name of the last file a save had to number; appends go there.
std::mutex lastNumberedMutex;
std::string lastNumbered;

// Where the file name starts: after the last separator of either kind.
std::size_t FileNameStart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

// The position of the last dot of the file name, or npos.
std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    return dot == std::string::npos || dot < FileNameStart(path) ? std::string::npos : dot;
}

// path with "-<counter>" before its extension.
std::string NumberedName(const std::string& path, int counter)
{
    const std::string number = "-" + std::to_string(counter);
    const std::size_t dot = ExtensionDot(path);
    if (dot == std::string::npos)
        return path + number;
    return path.substr(0, dot) + number + path.substr(dot);
}

std::filesystem::path NativePath(const std::string& path)
{
    return platform::NormalizeSeparators(path, '/');
}

// Whether anything has this name; a file we cannot read still must not be overwritten.
bool NameTaken(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), error));
}

std::string TypeCodeBytes(LONG type)
{
    const auto code = static_cast<std::uint32_t>(type);
    std::string bytes(TypeCodeSize, '\0');
    for (std::size_t i = 0; i < TypeCodeSize; ++i)
        bytes[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    return bytes;
}

// Appends the bytes at the end of the file, made when missing. On failure the incomplete file is
// removed (the export it belongs to has failed).
bool AppendToFile(const std::string& path, std::string_view bytes)
{
    platform::File file;
    if (!file.Open(path, platform::File::modeWrite | platform::File::modeCreate | platform::File::modeNoTruncate |
                             platform::File::typeBinary))
        return false;
    try {
        file.SeekToEnd();
        file.Write(bytes.data(), bytes.size());
        file.Flush();
        file.Close();
        return true;
    } catch (const platform::FileException&) {
        file.Abort();
        std::error_code error;
        std::filesystem::remove(NativePath(path), error);
        return false;
    }
}

} // namespace

const char* ObjectFileExtension(LONG type)
{
    for (const auto& entry : Extensions) {
        if (entry.type == type)
            return entry.extension;
    }
    return "";
}

void StickOnObjectFileExtension(std::string& path, LONG type)
{
    const std::string_view extension = ObjectFileExtension(type);
    if (extension.empty())
        return;
    const std::size_t dot = ExtensionDot(path);
    if (dot != std::string::npos && dot > FileNameStart(path) && dot + 4 >= path.size())
        path.erase(dot);
    path += extension;
}

int SaveObjectFile(std::string& path, std::string_view bytes, LONG type, int append)
{
    if (path.empty())
        return 0; // no file named: nothing is written beside whatever the working folder is
    StickOnObjectFileExtension(path, type);
    std::string target;
    {
        std::lock_guard<std::mutex> lock(lastNumberedMutex);
        if (append == 0) {
            lastNumbered.clear();
            std::string candidate = path;
            for (int counter = 1; NameTaken(candidate) && counter < std::numeric_limits<int>::max(); ++counter) {
                candidate = NumberedName(path, counter);
                lastNumbered = candidate;
            }
        }
        target = lastNumbered.empty() ? path : lastNumbered;
    }
    if (append != 0)
        return AppendToFile(target, bytes) ? 1 : 0;

    std::string content = TypeCodeBytes(type);
    content.append(bytes);
    return platform::WriteFileAtomically(NativePath(target), content).Succeeded() ? 1 : 0;
}

int LoadObjectFile(const char* path, CMemArchive& archive, LONG type)
{
    if (path == nullptr)
        return 0;
    platform::File file;
    if (!file.Open(path, platform::File::modeRead | platform::File::typeBinary))
        return 0;
    try {
        const std::uint64_t length = file.GetLength();
        if (length < TypeCodeSize || length - TypeCodeSize > std::numeric_limits<DWORD>::max())
            return 0;
        std::array<BYTE, TypeCodeSize> code{};
        if (file.Read(code.data(), code.size()) != code.size())
            return 0;
        const std::uint32_t stored = static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
                                     static_cast<std::uint32_t>(code[2]) << 16 |
                                     static_cast<std::uint32_t>(code[3]) << 24;
        if (stored != static_cast<std::uint32_t>(type))
            return 0;
        std::vector<BYTE> data(static_cast<std::size_t>(length - TypeCodeSize));
        if (file.Read(data.data(), data.size()) != data.size())
            return 0; // the file shrank under us
        file.Close();
        archive.SetData(data.data(), static_cast<DWORD>(data.size()));
        return 1;
    } catch (const platform::FileException&) {
        file.Abort();
        return 0;
    }
}

} // namespace storecore
