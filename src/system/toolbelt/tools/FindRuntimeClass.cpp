#include "system/toolbelt/tools/FindRuntimeClass.h"

std::shared_ptr<const platform::RuntimeClass> FindRuntimeClass(const char* className)
{
    if (className == nullptr) {
        return nullptr;
    }
    // One registry holds the classes of the program and of every library it loaded, so the
    // original's two passes (own module, then loaded libraries) are one look-up here.
    return platform::ClassRegistry::Process().FromName(className);
}
