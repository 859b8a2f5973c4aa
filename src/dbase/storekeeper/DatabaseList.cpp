#include "dbase/storekeeper/DatabaseList.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include <strings.h>

#include "dbase/rowbase/ConnectString.h"
#include "platform/base/Format.h"
#include "platform/base/ProfileFile.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* section = "DATABASE";

// Filled once per process by the first list made with a module handle.
std::mutex vazIniMutex;
std::string vazIniPath;

std::string Quoted(std::string_view value)
{
    return "\"" + std::string(value) + "\"";
}

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool CarriesPassword(std::string_view connectString)
{
    auto parsed = ConnectString::Parse(connectString);
    if (!parsed)
        return false; // a malformed string is the driver's to refuse
    for (const char* key : {"PWD", "PASSWORD"}) {
        if (auto value = parsed->Get(key); value && !value->empty())
            return true;
    }
    return false;
}

void CopyText(char* target, std::size_t size, std::string_view text)
{
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// A value of vaz.ini cut to the width of the member it is read into.
std::string ReadEntryText(const platform::ProfileFile& file, const std::string& key, std::size_t maxLength)
{
    std::string value = file.ReadString(section, key, DATABASELIST::MissingEntryName);
    if (value.size() > maxLength)
        value.resize(maxLength);
    return value;
}

// The largest position that a "db_i" or "dbcs_i" key of the section names, or -1.
long LargestListedPosition(const platform::ProfileFile& file)
{
    long largest = -1;
    for (const std::string& key : file.Keys(section)) {
        std::string_view rest;
        if (strncasecmp(key.c_str(), "dbcs_", 5) == 0)
            rest = std::string_view(key).substr(5);
        else if (strncasecmp(key.c_str(), "db_", 3) == 0)
            rest = std::string_view(key).substr(3);
        else
            continue;
        if (rest.empty() || rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        largest = std::max(largest, std::stol(std::string(rest)));
    }
    return largest;
}

} // namespace

DATABASELIST::DATABASELIST(HINSTANCE /*module*/)
{
    std::lock_guard lock(vazIniMutex);
    if (!vazIniPath.empty())
        return;
    CSystemManager systemManager;
    systemManager.InitINIFile();
    std::string path;
    if (systemManager.GetINIPathname(path))
        vazIniPath = path;
}

DATABASELIST::DATABASELIST() = default;

DATABASELIST::~DATABASELIST()
{
    Clear();
}

std::string DATABASELIST::GetVazIniPath()
{
    std::lock_guard lock(vazIniMutex);
    return vazIniPath;
}

void DATABASELIST::Clear()
{
    // One entry at a time, so that a long list never recurses through its destructors.
    while (pNext) {
        std::unique_ptr<DATABASELIST> entry = std::move(pNext);
        pNext = std::move(entry->pNext);
    }
}

bool DATABASELIST::Save()
{
    const std::string path = GetVazIniPath();
    if (path.empty())
        return false;
    platform::ProfileFile file(path);
    bool written = true;
    int position = 0;
    for (DATABASELIST* entry = pNext.get(); entry != nullptr; entry = entry->pNext.get(), ++position) {
        written = file.WriteString(section, platform::Format("db_%d", position), Quoted(entry->szDSN)) ==
                      ERROR_SUCCESS &&
                  written;
        written = file.WriteString(section, platform::Format("dbcs_%d", position),
                                   Quoted(entry->szConnectString)) == ERROR_SUCCESS &&
                  written;
    }
    written = file.WriteString(section, "NUMDB", std::to_string(position)) == ERROR_SUCCESS && written;
    return written;
}

void DATABASELIST::Load(bool connect)
{
    Clear();
    const std::string path = GetVazIniPath();
    if (path.empty())
        return;
    const platform::ProfileFile file(path);
    const long count = static_cast<std::int32_t>(file.ReadInt(section, "NUMDB", 0));
    if (count <= 0)
        return;
    // Positions past the last listed key all read as the missing entry, which is added once; the
    // count itself could be any number.
    const long listed = std::min(count, LargestListedPosition(file) + 1);
    for (long position = 0; position < listed; ++position) {
        const std::string dsn = ReadEntryText(file, platform::Format("db_%ld", position), MaxDsnLength);
        const std::string connectString =
            ReadEntryText(file, platform::Format("dbcs_%ld", position), MaxConnectStringLength);
        Add(dsn.c_str(), connectString.c_str(), connect);
    }
    if (listed < count)
        Add(MissingEntryName, MissingEntryName, connect);
}

DATABASELIST* DATABASELIST::Add(const char* dsn, const char* connectString, bool connect)
{
    if (dsn == nullptr || connectString == nullptr)
        return nullptr;
    const std::string_view name(dsn);
    const std::string_view text(connectString);
    if (name.empty() || name.size() > MaxDsnLength || text.size() > MaxConnectStringLength ||
        HoldsLineBreak(name) || HoldsLineBreak(text) || CarriesPassword(text) || Find(dsn) != nullptr)
        return nullptr;
    auto entry = std::make_unique<DATABASELIST>();
    CopyText(entry->szDSN, sizeof entry->szDSN, name);
    CopyText(entry->szConnectString, sizeof entry->szConnectString, text);
    if (connect) {
        entry->pConnection = std::make_unique<DbConnection>(entry->szConnectString, 1, -1);
        if (!entry->pConnection->IsOpen())
            entry->pConnection.reset();
    }
    DATABASELIST* last = Last();
    last->pNext = std::move(entry);
    return last->pNext.get();
}

DATABASELIST* DATABASELIST::Add(const char* dsn, const char* uid, const char* pwd, bool connect)
{
    if (dsn == nullptr || (pwd != nullptr && *pwd != '\0'))
        return nullptr;
    ConnectString text;
    if (!text.Set("DSN", dsn) || (uid != nullptr && !text.Set("UID", uid)) || (pwd != nullptr && !text.Set("PWD", "")))
        return nullptr;
    return Add(dsn, text.Text().c_str(), connect);
}

bool DATABASELIST::Remove(const char* dsn)
{
    if (dsn == nullptr)
        return false;
    for (DATABASELIST* before = this; before->pNext; before = before->pNext.get()) {
        if (strcasecmp(before->pNext->szDSN, dsn) != 0)
            continue;
        std::unique_ptr<DATABASELIST> entry = std::move(before->pNext);
        before->pNext = std::move(entry->pNext);
        return true;
    }
    return false;
}

DbConnection* DATABASELIST::FindConnection(const char* dsn)
{
    DATABASELIST* entry = Find(dsn);
    return entry != nullptr ? entry->pConnection.get() : nullptr;
}

DATABASELIST* DATABASELIST::Find(const char* dsn)
{
    if (dsn == nullptr)
        return nullptr;
    for (DATABASELIST* entry = pNext.get(); entry != nullptr; entry = entry->pNext.get()) {
        if (strcasecmp(entry->szDSN, dsn) == 0)
            return entry;
    }
    return nullptr;
}

DATABASELIST* DATABASELIST::Last()
{
    DATABASELIST* last = this;
    while (last->pNext)
        last = last->pNext.get();
    return last;
}
