#include "dbase/rowbase/DbKind.h"

#include <string>

#include "dbase/rowbase/DbDialect.h"

namespace {

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool Contains(const std::string& upper, const char* key)
{
    return key != nullptr && upper.find(key) != std::string::npos;
}

} // namespace

DBNAME DbKindFromDbmsName(std::string_view dbmsName)
{
    const std::string upper = Upper(dbmsName);
    for (int kind = 0; kind < DbKindCount; ++kind) {
        if (Contains(upper, DbDialectFor(static_cast<DBNAME>(kind)).dbmsKey))
            return static_cast<DBNAME>(kind);
    }
    return DBNAME_GENERIC;
}

DBNAME DbKindFromDriverName(std::string_view driverName)
{
    const std::string upper = Upper(driverName);
    for (int kind = 0; kind < DbKindCount; ++kind) {
        for (const char* key : DbDialectFor(static_cast<DBNAME>(kind)).driverKeys) {
            if (Contains(upper, key))
                return static_cast<DBNAME>(kind);
        }
    }
    return DBNAME_GENERIC;
}
