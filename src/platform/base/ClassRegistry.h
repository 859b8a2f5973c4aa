#pragma once
// Classes found and created by name at run time (what the original's run-time class records
// served: archives naming the class of a stored object, controls and views created from a class
// name). Safe to use from any thread.
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform {

class Archive;

// The root of every class that is created by name or written to an archive.
class Object {
public:
    virtual ~Object() = default;
    // Writes the object to a storing archive or reads it from a loading one. Classes without a
    // stored form keep the default, which stores nothing.
    virtual void Serialize(Archive& archive) { (void)archive; }
};

// The schema number of a class whose objects are not stored with a version.
inline constexpr UINT NoSchema = 0xFFFF;

struct RuntimeClass {
    std::string name;
    UINT schema = NoSchema;
    // Empty for a class that cannot be created by name.
    std::function<std::unique_ptr<Object>()> factory;

    // A new object of the class, or null when the class cannot be created by name.
    std::unique_ptr<Object> CreateObject() const { return factory ? factory() : nullptr; }
};

// The record of a class T (derived from Object, default-constructible).
template <class T>
RuntimeClass MakeRuntimeClass(std::string name, UINT schema = NoSchema)
{
    return RuntimeClass{std::move(name), schema, [] { return std::unique_ptr<Object>(std::make_unique<T>()); }};
}

class ClassRegistry {
public:
    // The registry of the process, which ClassRegistration uses.
    static ClassRegistry& Process();

    // False, and nothing changes, when the name is empty or already registered.
    bool Register(RuntimeClass runtimeClass);
    // False when no class of that name is registered.
    bool Unregister(std::string_view name);

    // The class of exactly this name (case counts), or null. The record stays usable after the
    // class is unregistered.
    std::shared_ptr<const RuntimeClass> FromName(std::string_view name) const;

private:
    mutable std::shared_mutex mutex_;
    std::map<std::string, std::shared_ptr<const RuntimeClass>, std::less<>> classes_;
};

// Registers a class in the process registry for the lifetime of the object, so that a module's
// classes go when it is unloaded. Whether the registration took: Registered().
class ClassRegistration {
public:
    explicit ClassRegistration(RuntimeClass runtimeClass);
    ~ClassRegistration();
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

    bool Registered() const { return registered_; }

private:
    std::string name_;
    bool registered_ = false;
};

} // namespace platform
