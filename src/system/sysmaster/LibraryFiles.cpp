#include "system/sysmaster/LibraryFiles.h"

#include <string>

#include <dlfcn.h>

#include "platform/base/FixedText.h"

std::filesystem::path SysmasterLibraryFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&SysmasterLibraryFile), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

std::filesystem::path SuiteLibraryFile(std::string_view dllName)
{
    std::string base(dllName.substr(0, dllName.find_last_of('.')));
    platform::MakeLower(base);
    return SysmasterLibraryFile().parent_path() / ("lib" + base + ".so");
}
