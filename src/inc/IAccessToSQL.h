#pragma once
// The Access-to-SQL administration component, as far as the database restore dialog uses it: it
// names the database server later calls connect to, and answers whether a database of a name
// exists there. The administration package implements it and registers the class.
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

inline constexpr platform::Guid CLSID_AccessToSQL = platform::Guid::FromLiteral("{365A5F28-4CC6-443C-B107-E1B650296042}");

class _IAccessToSQL : public platform::IDispatch {
public:
    VAZ_INTERFACE(_IAccessToSQL, platform::IDispatch, "{7FE79F9F-6156-496D-B329-AC40C7B216D9}")

    // The server that later calls connect to.
    virtual HRESULT put_DestinationDataSource(std::string_view server) = 0;
    // VARIANT_TRUE when a database of the server has the name (compared in lower case); a
    // failure (for example a server that cannot be reached) is an error result with error
    // information posted.
    virtual HRESULT get_IsDatabaseExist(std::string_view name, VARIANT_BOOL* exists) = 0;

protected:
    ~_IAccessToSQL() = default;
};
