// Hands the system manager's answer for the path of vaz.ini to the libraries below it
// (inc/SystemProfile.h) as soon as this library is loaded.
#include <string>

#include "system/sysmaster/SystemProfilePath.h"

#include "inc/SystemProfile.h"
#include "system/sysmaster/SystemManager.h"

// A profile the shared state names was loaded by the process that made the state; loading it
// again here would put its values over what the programs have set since.
std::string SystemProfilePath()
{
    CSystemManager manager;
    std::string path;
    if (manager.GetINIPathname(path) && !path.empty()) {
        return path;
    }
    manager.InitINIFile();
    if (!manager.GetINIPathname(path)) {
        path.clear();
    }
    return path;
}

namespace {

[[maybe_unused]] const bool pathSourceSet = [] {
    SystemProfile::SetPathSource(&SystemProfilePath);
    return true;
}();

} // namespace
