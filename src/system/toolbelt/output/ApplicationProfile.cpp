#include "inc/ApplicationProfile.h"

#include <cerrno>
#include <mutex>

namespace {

std::mutex g_lock;
std::string g_path;

} // namespace

std::string ApplicationProfile::Path()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_path.empty()) {
        return std::string(program_invocation_short_name) + ".ini";
    }
    return g_path;
}

void ApplicationProfile::SetPath(std::string path)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_path = std::move(path);
}
