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
    std::unique_lock lock(m_mutex);
    std::string name = runtimeClass.name;
    return m_classes.try_emplace(std::move(name), std::make_shared<const RuntimeClass>(std::move(runtimeClass)))
        .second;
}

bool ClassRegistry::Unregister(std::string_view name)
{
    std::unique_lock lock(m_mutex);
    const auto found = m_classes.find(name);
    if (found == m_classes.end()) {
        return false;
    }
    m_classes.erase(found);
    return true;
}

std::shared_ptr<const RuntimeClass> ClassRegistry::FromName(std::string_view name) const
{
    std::shared_lock lock(m_mutex);
    const auto found = m_classes.find(name);
    return found != m_classes.end() ? found->second : nullptr;
}

ClassRegistration::ClassRegistration(RuntimeClass runtimeClass) : m_name(runtimeClass.name)
{
    m_registered = ClassRegistry::Process().Register(std::move(runtimeClass));
}

ClassRegistration::~ClassRegistration()
{
    if (m_registered) {
        ClassRegistry::Process().Unregister(m_name);
    }
}

} // namespace platform
