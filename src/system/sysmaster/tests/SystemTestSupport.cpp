#include "SystemTestSupport.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/Roots.h"

namespace sysmastertest {

TestSystem::TestSystem(const std::string& suffix) : TestSystem(ipctest::TestObjectName(suffix), true) {}

TestSystem::TestSystem(const std::string& name, bool)
    : name_(name), library_(BlockName(name), MutexName(name)), started_(library_.InitInstance()), manager_(library_)
{
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ClearWritableRoot(bool registryToo)
{
    const std::filesystem::path root = platform::WritableRoot();
    std::error_code error;
    for (const char* entry : {"vaz.ini", "bin", "dbase", "logs", "drives", "suite"}) {
        std::filesystem::remove_all(root / entry, error);
    }
    if (registryToo) {
        std::filesystem::remove_all(root / "registry", error);
    }
}

} // namespace sysmastertest
