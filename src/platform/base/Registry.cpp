#include "platform/base/Registry.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "platform/base/AtomicWrite.h"
#include "platform/base/Collation.h"
#include "platform/base/Roots.h"
#include "platform/base/Utf.h"

namespace {

enum class Hive { User, Machine };

} // namespace

struct RegistryKeyObject {
    Hive hive;
    std::vector<std::string> path; // folded names from the top of the hive file
    REGSAM access;
};

namespace platform {

namespace registry_roots {
RegistryKeyObject classesRoot{Hive::Machine, {"hkey_local_machine", "software", "classes"}, KEY_ALL_ACCESS};
RegistryKeyObject currentUser{Hive::User, {"hkey_current_user"}, KEY_ALL_ACCESS};
RegistryKeyObject localMachine{Hive::Machine, {"hkey_local_machine"}, KEY_ALL_ACCESS};
RegistryKeyObject users{Hive::Machine, {"hkey_users"}, KEY_ALL_ACCESS};
} // namespace registry_roots

namespace {

// A writer that cannot get the hive within this time reports ERROR_TIMEOUT instead of hanging
// behind a process that stopped while holding the lock.
constexpr std::chrono::seconds kLockTimeout{30};
constexpr std::size_t kMaxKeyNameBytes = 255;
constexpr std::size_t kMaxValueNameBytes = 16383;
constexpr std::string_view kFileHeading = "; VAZ registry hive, format 1. Keys in [brackets], one value a line:\n"
                                          "; \"name\" = string|expand-string \"text\" | multi-string \"a\" \"b\" | "
                                          "dword N | qword N | binary 0a ff | raw TYPE 0a ff\n";

// ---------------------------------------------------------------------------------------------
// The tree of one hive file

struct Value {
    std::string name;
    std::string folded;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key {
    std::string name;
    std::vector<Value> values;
    std::map<std::string, std::unique_ptr<Key>> subkeys; // by folded name, the enumeration order

    Value* FindValue(std::string_view folded)
    {
        for (Value& value : values) {
            if (value.folded == folded) {
                return &value;
            }
        }
        return nullptr;
    }
    const Value* FindValue(std::string_view folded) const { return const_cast<Key*>(this)->FindValue(folded); }

    Key* Child(const std::string& folded) const
    {
        const auto found = subkeys.find(folded);
        return found == subkeys.end() ? nullptr : found->second.get();
    }

    Key& ChildOrNew(const std::string& folded, std::string_view name)
    {
        std::unique_ptr<Key>& child = subkeys[folded];
        if (!child) {
            child = std::make_unique<Key>();
            child->name = std::string(name);
        }
        return *child;
    }
};

// The spelling the top keys of a hive are written with.
std::string_view TopKeyName(std::string_view folded)
{
    if (folded == "hkey_current_user") {
        return "HKEY_CURRENT_USER";
    }
    if (folded == "hkey_local_machine") {
        return "HKEY_LOCAL_MACHINE";
    }
    if (folded == "hkey_users") {
        return "HKEY_USERS";
    }
    if (folded == "software") {
        return "SOFTWARE";
    }
    return "Classes";
}

// ---------------------------------------------------------------------------------------------
// The text form of a hive file

char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xF];
}

std::string Quoted(std::string_view text)
{
    const bool utf8 = IsValidUtf8(text);
    std::string quoted = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            quoted += "\\x";
            quoted += HexDigit(byte >> 4);
            quoted += HexDigit(byte);
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string HexBytes(std::string_view data)
{
    std::string text;
    for (char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        text += ' ';
        text += HexDigit(byte >> 4);
        text += HexDigit(byte);
    }
    return text;
}

std::uint64_t LittleEndian(std::string_view data)
{
    std::uint64_t number = 0;
    for (std::size_t i = data.size(); i > 0; --i) {
        number = (number << 8) | static_cast<unsigned char>(data[i - 1]);
    }
    return number;
}

std::string LittleEndianBytes(std::uint64_t number, std::size_t count)
{
    std::string data;
    for (std::size_t i = 0; i < count; ++i) {
        data += static_cast<char>((number >> (8 * i)) & 0xFF);
    }
    return data;
}

// A text value whose bytes are exactly one UTF-8 text and its NUL.
bool IsPlainText(std::string_view data)
{
    return !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1 &&
           IsValidUtf8(data.substr(0, data.size() - 1));
}

// Texts each ended by a NUL, then one more NUL; no text empty.
std::optional<std::vector<std::string_view>> PlainTextList(std::string_view data)
{
    std::vector<std::string_view> texts;
    if (data == std::string_view("\0", 1)) {
        return texts;
    }
    if (data.size() < 2 || data.substr(data.size() - 2) != std::string_view("\0\0", 2)) {
        return std::nullopt;
    }
    data.remove_suffix(1);
    while (!data.empty()) {
        const std::size_t end = data.find('\0');
        const std::string_view text = data.substr(0, end);
        if (text.empty() || !IsValidUtf8(text)) {
            return std::nullopt;
        }
        texts.push_back(text);
        data.remove_prefix(end + 1);
    }
    return texts;
}

// The readable form of a value's type and bytes; bytes that a readable form would not give back
// exactly are written raw.
std::string ValueText(const Value& value)
{
    const std::string_view data = value.data;
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        if (IsPlainText(data)) {
            return (value.type == REG_SZ ? "string " : "expand-string ") + Quoted(data.substr(0, data.size() - 1));
        }
        break;
    case REG_MULTI_SZ:
        if (const auto texts = PlainTextList(data)) {
            std::string text = "multi-string";
            for (std::string_view item : *texts) {
                text += ' ' + Quoted(item);
            }
            return text;
        }
        break;
    case REG_DWORD:
        if (data.size() == 4) {
            return "dword " + std::to_string(LittleEndian(data));
        }
        break;
    case REG_QWORD:
        if (data.size() == 8) {
            return "qword " + std::to_string(LittleEndian(data));
        }
        break;
    case REG_BINARY:
        return "binary" + HexBytes(data);
    default:
        break;
    }
    return "raw " + std::to_string(value.type) + HexBytes(data);
}

// A key without values that has sub-keys needs no heading of its own: the headings of its
// sub-keys make it again.
void SerializeKey(const Key& key, const std::string& path, std::string& text)
{
    if (!key.values.empty() || key.subkeys.empty()) {
        text += "\n[" + path + "]\n";
    }
    for (const Value& value : key.values) {
        text += Quoted(value.name) + " = " + ValueText(value) + "\n";
    }
    for (const auto& [folded, child] : key.subkeys) {
        SerializeKey(*child, path + "\\" + child->name, text);
    }
}

std::string Serialize(const Key& top)
{
    std::string text(kFileHeading);
    for (const auto& [folded, child] : top.subkeys) {
        SerializeKey(*child, child->name, text);
    }
    return text;
}

// Reads the text form back. Anything it does not understand makes the whole file unreadable:
// a hive is never rewritten from a partial reading.
class HiveParser {
public:
    explicit HiveParser(std::string_view text) : rest_(text) {}

    bool Parse(Key& top)
    {
        Key* current = nullptr;
        while (!rest_.empty()) {
            const std::size_t end = rest_.find('\n');
            line_ = rest_.substr(0, end);
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
            while (!line_.empty() && (line_.back() == '\r' || line_.back() == ' ' || line_.back() == '\t')) {
                line_.remove_suffix(1);
            }
            SkipBlanks();
            if (line_.empty() || line_.front() == ';') {
                continue;
            }
            if (line_.front() == '[') {
                current = ParseHeader(top);
                if (current == nullptr) {
                    return false;
                }
            } else if (current == nullptr || !ParseValue(*current)) {
                return false;
            }
        }
        return true;
    }

private:
    void SkipBlanks()
    {
        while (!line_.empty() && (line_.front() == ' ' || line_.front() == '\t')) {
            line_.remove_prefix(1);
        }
    }

    Key* ParseHeader(Key& top)
    {
        if (line_.size() < 3 || line_.back() != ']') {
            return nullptr;
        }
        std::string_view path = line_.substr(1, line_.size() - 2);
        Key* key = &top;
        while (!path.empty()) {
            const std::size_t end = path.find('\\');
            const std::string_view name = path.substr(0, end);
            if (name.empty()) {
                return nullptr;
            }
            key = &key->ChildOrNew(FoldCase(name), name);
            path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
        }
        return key;
    }

    std::optional<std::string> QuotedText()
    {
        SkipBlanks();
        if (line_.empty() || line_.front() != '"') {
            return std::nullopt;
        }
        line_.remove_prefix(1);
        std::string text;
        while (!line_.empty()) {
            const char c = line_.front();
            line_.remove_prefix(1);
            if (c == '"') {
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (line_.empty()) {
                return std::nullopt;
            }
            const char escaped = line_.front();
            line_.remove_prefix(1);
            if (escaped == '"' || escaped == '\\') {
                text += escaped;
            } else if (escaped == 'x' && line_.size() >= 2) {
                const auto byte = HexByte(line_.substr(0, 2));
                if (!byte) {
                    return std::nullopt;
                }
                text += static_cast<char>(*byte);
                line_.remove_prefix(2);
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view Word()
    {
        SkipBlanks();
        const std::size_t end = line_.find_first_of(" \t");
        const std::string_view word = line_.substr(0, end);
        line_.remove_prefix(word.size());
        return word;
    }

    // The whole word as a number in the base, at most `maximum`.
    static std::optional<std::uint64_t> Number(std::string_view word, int base, std::uint64_t maximum)
    {
        std::uint64_t number = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, number, base);
        if (word.empty() || error != std::errc() || stop != end || number > maximum) {
            return std::nullopt;
        }
        return number;
    }

    static std::optional<std::uint64_t> HexByte(std::string_view digits) { return Number(digits, 16, 0xFF); }

    std::optional<std::string> Bytes()
    {
        std::string data;
        for (std::string_view word = Word(); !word.empty(); word = Word()) {
            const auto byte = word.size() == 2 ? HexByte(word) : std::nullopt;
            if (!byte) {
                return std::nullopt;
            }
            data += static_cast<char>(*byte);
        }
        return data;
    }

    std::optional<std::string> Texts()
    {
        std::string data;
        for (SkipBlanks(); !line_.empty(); SkipBlanks()) {
            const auto text = QuotedText();
            if (!text || text->empty()) {
                return std::nullopt;
            }
            data += *text;
            data += '\0';
        }
        return data + '\0';
    }

    bool ParseValue(Key& key)
    {
        Value value;
        const auto name = QuotedText();
        if (!name || Word() != "=") {
            return false;
        }
        value.name = *name;
        value.folded = FoldCase(*name);
        const std::string_view kind = Word();
        std::optional<std::string> data;
        if (kind == "string" || kind == "expand-string") {
            value.type = kind == "string" ? REG_SZ : REG_EXPAND_SZ;
            if (auto text = QuotedText()) {
                data = *text + '\0';
            }
        } else if (kind == "multi-string") {
            value.type = REG_MULTI_SZ;
            data = Texts();
        } else if (kind == "dword" || kind == "qword") {
            value.type = kind == "dword" ? REG_DWORD : REG_QWORD;
            const std::size_t width = kind == "dword" ? 4 : 8;
            if (const auto number = Number(Word(), 10, width == 4 ? 0xFFFFFFFFu : UINT64_MAX)) {
                data = LittleEndianBytes(*number, width);
            }
        } else if (kind == "binary") {
            value.type = REG_BINARY;
            data = Bytes();
        } else if (kind == "raw") {
            const auto type = Number(Word(), 10, 0xFFFFFFFFu);
            if (type) {
                value.type = static_cast<DWORD>(*type);
                data = Bytes();
            }
        }
        SkipBlanks();
        if (!data || !line_.empty()) {
            return false;
        }
        value.data = std::move(*data);
        if (Value* existing = key.FindValue(value.folded)) {
            *existing = std::move(value);
        } else {
            key.values.push_back(std::move(value));
        }
        return true;
    }

    std::string_view rest_;
    std::string_view line_;
};

// ---------------------------------------------------------------------------------------------
// The hives of this process, kept in step with their files

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& status)
{
    return FileStamp{true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

struct HiveState {
    std::filesystem::path file;
    std::optional<FileStamp> stamp; // of the file `top` was read from; none: read again
    Key top;
    DWORD error = ERROR_SUCCESS; // why the file could not be read
};

std::mutex registryMutex; // guards everything below
HiveState userHive;
HiveState machineHive;
std::unordered_set<HKEY> openKeys;

HiveState& StateOf(Hive hive)
{
    return hive == Hive::User ? userHive : machineHive;
}

std::filesystem::path HiveFile(Hive hive)
{
    return WritableRoot() / "registry" / (hive == Hive::User ? "user.reg" : "machine.reg");
}

// Brings the hive up to date with its file: read again only when the file was replaced since.
// The stamp is taken from the descriptor the bytes are read through, so it always belongs to them.
HiveState& Refresh(Hive hive)
{
    HiveState& state = StateOf(hive);
    const std::filesystem::path file = HiveFile(hive);
    if (file != state.file) {
        state = HiveState{};
        state.file = file;
    }
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            if (!state.stamp || state.stamp->exists) {
                state.top = Key{};
                state.stamp = FileStamp{};
            }
            state.error = ERROR_SUCCESS;
        } else {
            state.stamp.reset();
            state.error = Win32ErrorFromErrno(errno);
        }
        return state;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        state.stamp.reset();
        state.error = Win32ErrorFromErrno(errno);
    } else if (!state.stamp || !(*state.stamp == StampOf(status))) {
        std::string bytes;
        Key top;
        state.error = ReadToEnd(descriptor, bytes).error;
        if (state.error == ERROR_SUCCESS && !HiveParser(bytes).Parse(top)) {
            state.error = ERROR_INVALID_DATA;
        }
        if (state.error == ERROR_SUCCESS) {
            state.top = std::move(top);
            state.stamp = StampOf(status);
        } else {
            state.stamp.reset();
        }
    }
    close(descriptor);
    return state;
}

Key* FindKey(Key& top, const std::vector<std::string>& path)
{
    Key* key = &top;
    for (const std::string& folded : path) {
        key = key->Child(folded);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

bool IsPredefinedPath(Hive hive, const std::vector<std::string>& path)
{
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        if (root->hive == hive && root->path == path) {
            return true;
        }
    }
    return false;
}

// The key a handle stands for, as the file has it now. The predefined keys always exist, empty
// until something is written below them.
DWORD LookUp(const RegistryKeyObject& handle, const Key*& key)
{
    static const Key emptyKey;
    HiveState& state = Refresh(handle.hive);
    if (state.error != ERROR_SUCCESS) {
        return state.error;
    }
    key = FindKey(state.top, handle.path);
    if (key == nullptr && IsPredefinedPath(handle.hive, handle.path)) {
        key = &emptyKey;
    }
    return key != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Makes the keys along `path` that are missing. `names` spells the last names of the path; the
// ones before them belong to a predefined key.
Key& MakeKey(Key& top, const std::vector<std::string>& path, const std::vector<std::string>& names)
{
    Key* key = &top;
    const std::size_t firstNamed = path.size() - names.size();
    for (std::size_t i = 0; i < path.size(); ++i) {
        key = &key->ChildOrNew(path[i], i >= firstNamed ? std::string_view(names[i - firstNamed]) : TopKeyName(path[i]));
    }
    return *key;
}

// The read-modify-write of every change: under the hive's file lock, on the hive as the file has
// it now. `edit` returns ERROR_SUCCESS to have the hive written, anything else to leave it.
// When the write fails the hive is read again from the file on next use.
DWORD Change(Hive hive, const std::function<DWORD(Key& top)>& edit)
{
    const std::filesystem::path file = HiveFile(hive);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    FileLock lock(file, FileLock::Mode::Exclusive, kLockTimeout);
    if (!lock.Locked()) {
        return lock.Error();
    }
    HiveState& state = Refresh(hive);
    if (state.error != ERROR_SUCCESS) {
        return state.error;
    }
    if (const DWORD error = edit(state.top); error != ERROR_SUCCESS) {
        return error;
    }
    state.stamp.reset();
    if (const FileResult written = WriteFileAtomically(file, Serialize(state.top)); !written) {
        return written.error;
    }
    struct stat status {};
    if (stat(file.c_str(), &status) == 0) {
        state.stamp = StampOf(status);
    }
    return ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// Handles and names

bool IsPredefined(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

RegistryKeyObject* Resolve(HKEY key)
{
    if (IsPredefined(key) || (key != nullptr && openKeys.count(key) != 0)) {
        return key;
    }
    return nullptr;
}

// The handle behind `key` when it grants one of the `needed` rights.
DWORD HandleWith(HKEY key, REGSAM needed, const RegistryKeyObject*& handle)
{
    handle = Resolve(key);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    return (handle->access & needed) != 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The key behind a handle that grants one of the `needed` rights, as the file has it now.
DWORD KeyWith(HKEY key, REGSAM needed, const Key*& found)
{
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = HandleWith(key, needed, handle); error != ERROR_SUCCESS) {
        return error;
    }
    return LookUp(*handle, found);
}

// Splits a sub-key path into names; a single trailing backslash is allowed.
DWORD SplitPath(const char* subKey, std::vector<std::string>& names)
{
    std::string_view path = subKey != nullptr ? subKey : "";
    if (!path.empty() && path.back() == '\\') {
        path.remove_suffix(1);
    }
    while (!path.empty()) {
        const std::size_t end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        if (name.empty()) {
            return ERROR_BAD_PATHNAME;
        }
        const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
        if (name.size() > kMaxKeyNameBytes || hasControl || !IsValidUtf8(name)) {
            return ERROR_INVALID_PARAMETER;
        }
        names.emplace_back(name);
        if (end == std::string_view::npos) {
            break;
        }
        path.remove_prefix(end + 1);
        if (path.empty()) {
            return ERROR_BAD_PATHNAME;
        }
    }
    return ERROR_SUCCESS;
}

// A key named by a handle and a sub-key path below it.
struct SubKey {
    const RegistryKeyObject* parent = nullptr;
    std::vector<std::string> names; // as spelled by the caller
    RegistryKeyObject target{};
};

DWORD NameSubKey(HKEY key, const char* subKey, REGSAM access, SubKey& named)
{
    named.parent = Resolve(key);
    if (named.parent == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (const DWORD error = SplitPath(subKey, named.names); error != ERROR_SUCCESS) {
        return error;
    }
    named.target = RegistryKeyObject{named.parent->hive, named.parent->path, access};
    for (const std::string& name : named.names) {
        named.target.path.push_back(FoldCase(name));
    }
    return ERROR_SUCCESS;
}

HKEY NewHandle(Hive hive, std::vector<std::string> path, REGSAM access)
{
    HKEY handle = new RegistryKeyObject{hive, std::move(path), access};
    openKeys.insert(handle);
    return handle;
}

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

DWORD CopyData(const Value& value, DWORD* type, BYTE* data, DWORD* size)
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
    std::lock_guard guard(platform::registryMutex);
    platform::SubKey named;
    if (const DWORD error = platform::NameSubKey(key, subKey, access, named); error != ERROR_SUCCESS) {
        return Result(error);
    }
    RegistryKeyObject& target = named.target;
    const platform::Key* found = nullptr;
    if (const DWORD error = platform::LookUp(target, found); error != ERROR_SUCCESS) {
        return Result(error == ERROR_KEY_DELETED ? ERROR_FILE_NOT_FOUND : error);
    }
    *result = platform::NewHandle(target.hive, std::move(target.path), access);
    return Result(ERROR_SUCCESS);
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD /*reserved*/, const char* /*keyClass*/, DWORD /*options*/,
                    REGSAM access, const void* /*security*/, HKEY* result, DWORD* disposition)
{
    if (result == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    *result = nullptr;
    std::lock_guard guard(platform::registryMutex);
    platform::SubKey named;
    if (const DWORD error = platform::NameSubKey(key, subKey, access, named); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const RegistryKeyObject* parent = named.parent;
    RegistryKeyObject& target = named.target;
    const platform::Key* found = nullptr;
    DWORD error = platform::LookUp(target, found);
    DWORD outcome = REG_OPENED_EXISTING_KEY;
    if (error == ERROR_KEY_DELETED) {
        if ((parent->access & KEY_CREATE_SUB_KEY) == 0) {
            return Result(ERROR_ACCESS_DENIED);
        }
        error = platform::Change(parent->hive, [&](platform::Key& top) {
            if (platform::FindKey(top, parent->path) == nullptr && !platform::IsPredefinedPath(parent->hive, parent->path)) {
                return ERROR_KEY_DELETED;
            }
            outcome = platform::FindKey(top, target.path) != nullptr ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
            platform::MakeKey(top, target.path, named.names);
            return ERROR_SUCCESS;
        });
    }
    if (error != ERROR_SUCCESS) {
        return Result(error);
    }
    if (disposition != nullptr) {
        *disposition = outcome;
    }
    *result = platform::NewHandle(target.hive, std::move(target.path), access);
    return Result(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard guard(platform::registryMutex);
    if (platform::IsPredefined(key)) {
        return Result(ERROR_SUCCESS);
    }
    if (platform::openKeys.erase(key) == 0) {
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
    std::lock_guard guard(platform::registryMutex);
    const platform::Key* found = nullptr;
    if (const DWORD error = platform::KeyWith(key, KEY_QUERY_VALUE, found); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const platform::Value* value = found->FindValue(platform::FoldCase(valueName != nullptr ? valueName : ""));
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
    std::lock_guard guard(platform::registryMutex);
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = platform::HandleWith(key, KEY_SET_VALUE, handle); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const std::string bytes(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    return Result(platform::Change(handle->hive, [&](platform::Key& top) {
        platform::Key* target = platform::FindKey(top, handle->path);
        if (target == nullptr) {
            if (!platform::IsPredefinedPath(handle->hive, handle->path)) {
                return ERROR_KEY_DELETED;
            }
            target = &platform::MakeKey(top, handle->path, {});
        }
        const std::string folded = platform::FoldCase(name);
        if (platform::Value* existing = target->FindValue(folded)) {
            existing->type = type;
            existing->data = bytes;
        } else {
            target->values.push_back(platform::Value{name, folded, type, bytes});
        }
        return ERROR_SUCCESS;
    }));
}

LONG RegDeleteValue(HKEY key, const char* valueName)
{
    std::lock_guard guard(platform::registryMutex);
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = platform::HandleWith(key, KEY_SET_VALUE, handle); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const std::string folded = platform::FoldCase(valueName != nullptr ? valueName : "");
    return Result(platform::Change(handle->hive, [&](platform::Key& top) {
        platform::Key* target = platform::FindKey(top, handle->path);
        if (target == nullptr) {
            return platform::IsPredefinedPath(handle->hive, handle->path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        }
        const auto found = std::find_if(target->values.begin(), target->values.end(),
                                        [&](const platform::Value& value) { return value.folded == folded; });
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
    std::lock_guard guard(platform::registryMutex);
    const RegistryKeyObject* handle = nullptr;
    if (const DWORD error = platform::HandleWith(key, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, handle); error != ERROR_SUCCESS) {
        return Result(error);
    }
    platform::SubKey named;
    if (const DWORD error = platform::NameSubKey(key, subKey, handle->access, named); error != ERROR_SUCCESS) {
        return Result(error);
    }
    const std::vector<std::string>& path = named.target.path;
    if (platform::IsPredefinedPath(handle->hive, path) || path.size() <= 1) {
        return Result(ERROR_ACCESS_DENIED);
    }
    return Result(platform::Change(handle->hive, [&](platform::Key& top) {
        const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
        platform::Key* parent = platform::FindKey(top, parentPath);
        const platform::Key* target = parent != nullptr ? parent->Child(path.back()) : nullptr;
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
    std::lock_guard guard(platform::registryMutex);
    const platform::Key* found = nullptr;
    if (const DWORD error = platform::KeyWith(key, KEY_ENUMERATE_SUB_KEYS, found); error != ERROR_SUCCESS) {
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
    std::lock_guard guard(platform::registryMutex);
    const platform::Key* found = nullptr;
    if (const DWORD error = platform::KeyWith(key, KEY_QUERY_VALUE, found); error != ERROR_SUCCESS) {
        return Result(error);
    }
    if (index >= found->values.size()) {
        return Result(ERROR_NO_MORE_ITEMS);
    }
    const platform::Value& value = found->values[index];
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
    return static_cast<DWORD>(LittleEndian(std::string_view(reinterpret_cast<const char*>(bytes->data()), 4)));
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
    const std::string bytes = LittleEndianBytes(value, 4);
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
