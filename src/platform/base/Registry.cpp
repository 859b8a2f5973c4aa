#include "platform/base/Registry.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/base/Collation.h"
#include "platform/base/RegistryHandles.h"
#include "platform/base/RegistryText.h"

namespace registry = platform::registry;

namespace platform {
namespace {

constexpr std::size_t kMaxValueNameBytes = 16383;

DWORD CopyName(std::string_view name, char* buffer, DWORD* size)
{
    if (name.size() + 1 > *size) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

DWORD CopyData(const registry::Value& value, DWORD* type, BYTE* data, DWORD* size)
{
    if (type != nullptr) {
        *type = value.type;
    }
    const auto needed = static_cast<DWORD>(value.data.size());
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr) {
        std::memcpy(data, value.data.data(), value.data.size());
    }
    if (size != nullptr) {
        *size = needed;
    }
    return ERROR_SUCCESS;
}

LONG Result(DWORD error)
{
    return static_cast<LONG>(error);
}

} // namespace
} // namespace platform

using platform::Result;

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD /*options*/, REGSAM access, HKEY* result)
{
    if (result == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    *result = nullptr;
    std::lock_guard guard(registry::registryMutex);
    registry::SubKey named;
    if (const DWORD error = registry::NameSubKey(key, subKey, access, named); error != ERROR_SUCCESS) {
        return Result(error);
    }
    RegistryKeyObject& target = named.target;
    const registry::Key* found = nullptr;
    if (const DWORD error = registry::LookUp(target, found); error != ERROR_SUCCESS) {
        return Result(error == ERROR_KEY_DELETED ? ERROR_FILE_NOT_FOUND : error);
    }
    *result = registry::NewHandle(target.hive, std::move(target.path), access);
    return Result(ERROR_SUCCESS);
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD /*reserved*/, const char* /*keyClass*/, DWORD /*options*/,
                    REGSAM access, const void* /*security*/, HKEY* result, DWORD* disposition)
{
    if (result == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    *result = nullptr;
    std::lock_guard guard(registry::registryMutex);
    registry::SubKey named;
    if (const DWORD error = registry::NameSubKey(key, subKey, access, named); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const RegistryKeyObject* parent = named.parent;
    RegistryKeyObject& target = named.target;
    const registry::Key* found = nullptr;
    DWORD error = registry::LookUp(target, found);
    DWORD outcome = REG_OPENED_EXISTING_KEY;
    if (error == ERROR_KEY_DELETED) {
        if ((parent->access & KEY_CREATE_SUB_KEY) == 0) {
            return Result(ERROR_ACCESS_DENIED);
        }
        error = registry::Change(parent->hive, [&](registry::Key& top) {
            if (registry::FindKey(top, parent->path) == nullptr && !registry::IsPredefinedPath(parent->hive, parent->path)) {
                return ERROR_KEY_DELETED;
            }
            outcome = registry::FindKey(top, target.path) != nullptr ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
            registry::MakeKey(top, target.path, named.names);
            return ERROR_SUCCESS;
        });
    }
    if (error != ERROR_SUCCESS) {
        return Result(error);
    }
    if (disposition != nullptr) {
        *disposition = outcome;
    }
    *result = registry::NewHandle(target.hive, std::move(target.path), access);
    return Result(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard guard(registry::registryMutex);
    if (registry::IsPredefined(key)) {
        return Result(ERROR_SUCCESS);
    }
    if (registry::openKeys.erase(key) == 0) {
        return Result(ERROR_INVALID_HANDLE);
    }
    delete key;
    return Result(ERROR_SUCCESS);
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* size)
{
    if (data != nullptr && size == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard guard(registry::registryMutex);
    const registry::Key* found = nullptr;
    if (const DWORD error = registry::KeyWith(key, KEY_QUERY_VALUE, found); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const registry::Value* value = found->FindValue(platform::FoldCase(valueName != nullptr ? valueName : ""));
    if (value == nullptr) {
        return Result(ERROR_FILE_NOT_FOUND);
    }
    return Result(platform::CopyData(*value, type, data, size));
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size)
{
    if (data == nullptr && size != 0) {
        return Result(ERROR_NOACCESS);
    }
    const std::string name = valueName != nullptr ? valueName : "";
    if (name.size() > platform::kMaxValueNameBytes) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard guard(registry::registryMutex);
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = registry::HandleWith(key, KEY_SET_VALUE, handle); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const std::string bytes(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    return Result(registry::Change(handle->hive, [&](registry::Key& top) {
        registry::Key* target = registry::FindKey(top, handle->path);
        if (target == nullptr) {
            if (!registry::IsPredefinedPath(handle->hive, handle->path)) {
                return ERROR_KEY_DELETED;
            }
            target = &registry::MakeKey(top, handle->path, {});
        }
        const std::string folded = platform::FoldCase(name);
        if (registry::Value* existing = target->FindValue(folded)) {
            existing->type = type;
            existing->data = bytes;
        } else {
            target->values.push_back(registry::Value{name, folded, type, bytes});
        }
        return ERROR_SUCCESS;
    }));
}

LONG RegDeleteValue(HKEY key, const char* valueName)
{
    std::lock_guard guard(registry::registryMutex);
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = registry::HandleWith(key, KEY_SET_VALUE, handle); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const std::string folded = platform::FoldCase(valueName != nullptr ? valueName : "");
    return Result(registry::Change(handle->hive, [&](registry::Key& top) {
        registry::Key* target = registry::FindKey(top, handle->path);
        if (target == nullptr) {
            return registry::IsPredefinedPath(handle->hive, handle->path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        }
        const auto found = std::find_if(target->values.begin(), target->values.end(),
                                        [&](const registry::Value& value) { return value.folded == folded; });
        if (found == target->values.end()) {
            return ERROR_FILE_NOT_FOUND;
        }
        target->values.erase(found);
        return ERROR_SUCCESS;
    }));
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    if (subKey == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard guard(registry::registryMutex);
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = registry::HandleWith(key, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, handle); error != ERROR_SUCCESS) {
        return Result(error);
    }
    registry::SubKey named;
    if (const DWORD error = registry::NameSubKey(key, subKey, handle->access, named); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const std::vector<std::string>& path = named.target.path;
    if (registry::IsPredefinedPath(handle->hive, path) || path.size() <= 1) {
        return Result(ERROR_ACCESS_DENIED);
    }
    return Result(registry::Change(handle->hive, [&](registry::Key& top) {
        const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
        registry::Key* parent = registry::FindKey(top, parentPath);
        const registry::Key* target = parent != nullptr ? parent->Child(path.back()) : nullptr;
        if (target == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
        if (!target->subkeys.empty()) {
            return ERROR_ACCESS_DENIED;
        }
        parent->subkeys.erase(path.back());
        return ERROR_SUCCESS;
    }));
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/, char* keyClass,
                  DWORD* keyClassSize, void* /*lastWriteTime*/)
{
    if (name == nullptr || nameSize == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard guard(registry::registryMutex);
    const registry::Key* found = nullptr;
    if (const DWORD error = registry::KeyWith(key, KEY_ENUMERATE_SUB_KEYS, found); error != ERROR_SUCCESS) {
        return Result(error);
    }
    if (index >= found->subkeys.size()) {
        return Result(ERROR_NO_MORE_ITEMS);
    }
    const auto child = std::next(found->subkeys.begin(), static_cast<std::ptrdiff_t>(index));
    if (const DWORD error = platform::CopyName(child->second->name, name, nameSize); error != ERROR_SUCCESS) {
        return Result(error);
    }
    if (keyClass != nullptr && keyClassSize != nullptr && *keyClassSize > 0) {
        keyClass[0] = '\0';
        *keyClassSize = 0;
    }
    return Result(ERROR_SUCCESS);
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                  DWORD* dataSize)
{
    if (name == nullptr || nameSize == nullptr || (data != nullptr && dataSize == nullptr)) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard guard(registry::registryMutex);
    const registry::Key* found = nullptr;
    if (const DWORD error = registry::KeyWith(key, KEY_QUERY_VALUE, found); error != ERROR_SUCCESS) {
        return Result(error);
    }
    if (index >= found->values.size()) {
        return Result(ERROR_NO_MORE_ITEMS);
    }
    const registry::Value& value = found->values[index];
    if (const DWORD error = platform::CopyName(value.name, name, nameSize); error != ERROR_SUCCESS) {
        return Result(error);
    }
    return Result(platform::CopyData(value, type, data, dataSize));
}

namespace platform {

RegistryKey RegistryKey::Open(HKEY parent, std::string_view path, REGSAM access)
{
    RegistryKey key;
    key.error_ = RegOpenKeyEx(parent, std::string(path).c_str(), 0, access, &key.handle_);
    return key;
}

RegistryKey RegistryKey::Create(HKEY parent, std::string_view path, REGSAM access)
{
    RegistryKey key;
    key.error_ = RegCreateKeyEx(parent, std::string(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                nullptr, &key.handle_, nullptr);
    return key;
}

RegistryKey::~RegistryKey()
{
    if (handle_ != nullptr) {
        RegCloseKey(handle_);
    }
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept : handle_(other.handle_), error_(other.error_)
{
    other.handle_ = nullptr;
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    if (this != &other) {
        if (handle_ != nullptr) {
            RegCloseKey(handle_);
        }
        handle_ = other.handle_;
        error_ = other.error_;
        other.handle_ = nullptr;
    }
    return *this;
}

std::optional<std::vector<BYTE>> RegistryKey::Read(std::string_view name, DWORD& type) const
{
    const std::string valueName(name);
    DWORD size = 0;
    if (RegQueryValueEx(handle_, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Another process may enlarge the value between the two calls.
    for (;;) {
        std::vector<BYTE> bytes(size);
        const LONG result = RegQueryValueEx(handle_, valueName.c_str(), nullptr, &type, bytes.data(), &size);
        if (result == ERROR_SUCCESS) {
            bytes.resize(size);
            return bytes;
        }
        if (result != ERROR_MORE_DATA) {
            return std::nullopt;
        }
    }
}

std::optional<std::string> RegistryKey::ReadString(std::string_view name) const
{
    DWORD type = REG_NONE;
    const auto bytes = Read(name, type);
    if (!bytes || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

std::optional<DWORD> RegistryKey::ReadDword(std::string_view name) const
{
    DWORD type = REG_NONE;
    const auto bytes = Read(name, type);
    if (!bytes || type != REG_DWORD || bytes->size() != 4) {
        return std::nullopt;
    }
    return static_cast<DWORD>(registry::LittleEndian(std::string_view(reinterpret_cast<const char*>(bytes->data()), 4)));
}

std::optional<std::vector<BYTE>> RegistryKey::ReadBinary(std::string_view name) const
{
    DWORD type = REG_NONE;
    return Read(name, type);
}

LONG RegistryKey::WriteString(std::string_view name, std::string_view value, DWORD type)
{
    const std::string bytes = std::string(value) + '\0';
    return RegSetValueEx(handle_, std::string(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
}

LONG RegistryKey::WriteDword(std::string_view name, DWORD value)
{
    const std::string bytes = registry::LittleEndianBytes(value, 4);
    return RegSetValueEx(handle_, std::string(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(bytes.data()),
                         4);
}

LONG RegistryKey::WriteBinary(std::string_view name, std::span<const BYTE> bytes)
{
    return RegSetValueEx(handle_, std::string(name).c_str(), 0, REG_BINARY, bytes.data(),
                         static_cast<DWORD>(bytes.size()));
}

LONG RegistryKey::DeleteValue(std::string_view name)
{
    return RegDeleteValue(handle_, std::string(name).c_str());
}

} // namespace platform
