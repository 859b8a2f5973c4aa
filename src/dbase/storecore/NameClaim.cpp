#include "dbase/storecore/NameClaim.h"

#include "dbase/storecore/StoredProcedure.h"
#include "platform/base/Format.h"

namespace storecore {

namespace {

// The 32-bit FNV-1a hash of the name, the same in every process: names with the same key share
// a lock, which only makes one wait for the other.
std::int32_t NameKey(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace

NameClaim::NameClaim(DbConnection& connection, NameScope scope, std::string_view name)
    : transaction_(connection.ConnectionHandle())
{
    held_ = RunProcedure(connection, platform::Format("cpxLockNameScope %d, %d", static_cast<int>(scope),
                                                      static_cast<int>(NameKey(name))));
}

} // namespace storecore
