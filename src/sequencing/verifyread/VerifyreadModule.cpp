#include "sequencing/verifyread/VerifyreadModule.h"

namespace verifyread {
namespace {

constinit LibraryObjectCount objectCount;

// The module object lives from the library's loading to its unloading.
class ModuleLifetime {
public:
    ModuleLifetime() : module_(ModuleName) { module_.InitInstance(); }
    ~ModuleLifetime() { module_.ExitInstance(); }
    const CComDLL& Module() const { return module_; }

private:
    CComDLL module_;
};

const ModuleLifetime lifetime;

} // namespace

LibraryObjectCount& ObjectCount()
{
    return objectCount;
}

const CComDLL& Module()
{
    return lifetime.Module();
}

} // namespace verifyread
