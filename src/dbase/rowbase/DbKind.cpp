#include "dbase/rowbase/DbKind.h"

#include <string>

#include "dbase/rowbase/DbDialect.h"

DBNAME DbKindFromDbmsName(std::string_view dbmsName)
{
    std::string upper(dbmsName);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (int kind = 0; kind < DbKindCount; ++kind) {
        const char* key = DbDialectFor(static_cast<DBNAME>(kind)).dbmsKey;
        if (key != nullptr && upper.find(key) != std::string::npos)
            return static_cast<DBNAME>(kind);
    }
    return DBNAME_GENERIC;
}
