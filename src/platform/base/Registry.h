#pragma once
// The registry the suite's code reads and writes, kept in text files under the writable root:
// <root>/registry/user.reg for HKEY_CURRENT_USER and <root>/registry/machine.reg for
// HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT (its SOFTWARE\Classes key) and HKEY_USERS. Every change
// re-reads the file under a FileLock and replaces it atomically; every call sees what other
// processes wrote before it. Key and value names are found regardless of case and keep the case
// they were created with. The functions have the Windows shapes and return a Win32 error number.
// Not kept: security, volatile keys, key classes and write times.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"

struct RegistryKeyObject;
using HKEY = RegistryKeyObject*;
using REGSAM = DWORD;

namespace platform::registry_roots {
extern RegistryKeyObject classesRoot;
extern RegistryKeyObject currentUser;
extern RegistryKeyObject localMachine;
extern RegistryKeyObject users;
} // namespace platform::registry_roots

inline constexpr HKEY HKEY_CLASSES_ROOT = &platform::registry_roots::classesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = &platform::registry_roots::currentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = &platform::registry_roots::localMachine;
inline constexpr HKEY HKEY_USERS = &platform::registry_roots::users;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// A sub-key path is a backslash-separated list of names (a trailing backslash is allowed); a
// name is at most 255 bytes of UTF-8 without control characters. Null or empty opens `key` again.
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Creates the missing keys along the path (which needs KEY_CREATE_SUB_KEY on `key`); `keyClass`
// and `security` are not kept. `disposition` may be null.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, const char* keyClass, DWORD options,
                    REGSAM access, const void* security, HKEY* result, DWORD* disposition);
LONG RegCloseKey(HKEY key);

// A null or empty value name is the key's default value. With a null `data` only the type and
// the size are reported; a short buffer gives ERROR_MORE_DATA with the needed size in `size`.
LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Stores the bytes as they are (a REG_SZ is expected to include its terminating NUL).
LONG RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, const char* valueName);
// Deletes a key without sub-keys (ERROR_ACCESS_DENIED for one with sub-keys, as the original);
// needs write access on `key`.
LONG RegDeleteKey(HKEY key, const char* subKey);

// Sub-keys in the order of their names regardless of case, values in the order they were first
// set; ERROR_NO_MORE_ITEMS past the end. `nameSize` holds the buffer size in bytes and receives
// the name's length without its NUL; a short name buffer gives ERROR_MORE_DATA. Key classes and
// write times are not kept: `keyClass` receives an empty text, `lastWriteTime` is left as it is.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, char* keyClass,
                  DWORD* keyClassSize, void* lastWriteTime);
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type, BYTE* data,
                  DWORD* dataSize);

namespace platform {

// An open registry key that closes itself, with typed access to its values.
class RegistryKey {
public:
    RegistryKey() = default;
    static RegistryKey Open(HKEY parent, std::string_view path, REGSAM access = KEY_READ);
    static RegistryKey Create(HKEY parent, std::string_view path, REGSAM access = KEY_ALL_ACCESS);
    ~RegistryKey();

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    // Why Open or Create failed (ERROR_SUCCESS when the key is open).
    LONG Error() const { return error_; }
    HKEY Handle() const { return handle_; }

    // Nothing when the value is missing, unreadable or of another type. A REG_SZ or
    // REG_EXPAND_SZ text ends at its first NUL.
    std::optional<std::string> ReadString(std::string_view name) const;
    std::optional<DWORD> ReadDword(std::string_view name) const;
    // The stored bytes whatever the type.
    std::optional<std::vector<BYTE>> ReadBinary(std::string_view name) const;

    LONG WriteString(std::string_view name, std::string_view value, DWORD type = REG_SZ);
    LONG WriteDword(std::string_view name, DWORD value);
    LONG WriteBinary(std::string_view name, std::span<const BYTE> bytes);
    LONG DeleteValue(std::string_view name);

private:
    std::optional<std::vector<BYTE>> Read(std::string_view name, DWORD& type) const;

    HKEY handle_ = nullptr;
    LONG error_ = ERROR_SUCCESS;
};

} // namespace platform
