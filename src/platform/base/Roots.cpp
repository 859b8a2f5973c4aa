#include "platform/base/Roots.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::filesystem::path EnsureFolder(const std::filesystem::path& folder, std::filesystem::perms mode)
{
    std::error_code error;
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, mode, error);
    }
    return folder;
}

std::string SanitizedName(const std::string& text)
{
    std::string result;
    for (char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-';
        result.push_back(allowed ? c : '_');
    }
    return result;
}

std::uint32_t Fnv1a(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

} // namespace

std::filesystem::path WritableRoot()
{
    std::filesystem::path root;
    if (std::string home = Environment("VAZ_HOME"); !home.empty()) {
        root = home;
    } else if (std::string data = Environment("XDG_DATA_HOME"); !data.empty()) {
        root = std::filesystem::path(data) / "vaz";
    } else {
        root = std::filesystem::path(Environment("HOME")) / ".local" / "share" / "vaz";
    }
    return EnsureFolder(root, std::filesystem::perms::owner_all);
}

std::filesystem::path InstallRoot()
{
    if (std::string root = Environment("VAZ_INSTALL_ROOT"); !root.empty()) {
        return root;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    const std::filesystem::path folder = program.parent_path();
    return folder.filename() == "bin" ? folder.parent_path() : folder;
}

std::string InstanceName()
{
    if (std::string instance = Environment("VAZ_INSTANCE"); !instance.empty()) {
        return SanitizedName(instance);
    }
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", Fnv1a(WritableRoot().string()));
    return "u" + std::to_string(getuid()) + "-" + hash;
}

std::filesystem::path RuntimeRoot()
{
    const auto ownerOnly = std::filesystem::perms::owner_all;
    if (std::string runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty()) {
        return EnsureFolder(std::filesystem::path(runtime) / ("vaz-" + InstanceName()), ownerOnly);
    }
    const std::filesystem::path userFolder =
        EnsureFolder(std::filesystem::path("/tmp") / ("vaz-" + std::to_string(getuid())), ownerOnly);
    return EnsureFolder(userFolder / InstanceName(), ownerOnly);
}

} // namespace platform
