#include "platform/base/ClassRegistry.h"

#include <mutex>

namespace platform {

ClassRegistry& ClassRegistry::Process()
{
    // Never destroyed: modules unloaded during exit still unregister safely.
    static ClassRegistry* const registry = new ClassRegistry();
    return *registry;
}

bool ClassRegistry::Register(RuntimeClass runtimeClass)
{
    if (runtimeClass.name.empty()) {
        return false;
    }
    std::unique_lock lock(mutex_);
    std::string name = runtimeClass.name;
    return classes_.try_emplace(std::move(name), std::make_shared<const RuntimeClass>(std::move(runtimeClass)))
        .second;
}

bool ClassRegistry::Unregister(std::string_view name)
{
    std::unique_lock lock(mutex_);
    const auto found = classes_.find(name);
    if (found == classes_.end()) {
        return false;
    }
    classes_.erase(found);
    return true;
}

std::shared_ptr<const RuntimeClass> ClassRegistry::FromName(std::string_view name) const
{
    std::shared_lock lock(mutex_);
    const auto found = classes_.find(name);
    return found != classes_.end() ? found->second : nullptr;
}

ClassRegistration::ClassRegistration(RuntimeClass runtimeClass) : name_(runtimeClass.name)
{
    registered_ = ClassRegistry::Process().Register(std::move(runtimeClass));
}

ClassRegistration::~ClassRegistration()
{
    if (registered_) {
        ClassRegistry::Process().Unregister(name_);
    }
}

} // namespace platform
