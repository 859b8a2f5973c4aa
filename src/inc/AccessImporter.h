#pragma once
// The importer of old Access databases of the suite. Nothing on this system writes an Access
// file, so such a file is never upgraded where it is: the importer reads it and copies its tables
// into a new database of a kind this system runs on, where the schema upgrade carries on. The
// upgrade creates this object by its ProgID through the component registry (platform/com); the
// Access import library registers the class. Failures post error information (a COM error).
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

inline constexpr const char* AccessImporterProgId = "Vaz.AccessImporter";

class IAccessImporter : public platform::IUnknown {
public:
    VAZ_INTERFACE(IAccessImporter, platform::IUnknown, "{AEEA6BC4-BC91-4381-B65C-6C0C44B8158D}")

    // The names of the tables of the Access file, as the file spells them. The file is only read.
    virtual HRESULT ReadTableNames(std::string_view accessFile, std::vector<std::string>* names) = 0;
    // Copies every table of the Access file, its columns and its rows, into the empty database
    // that targetConnectString (an ODBC connect string without a password) reaches.
    virtual HRESULT ImportDatabase(std::string_view accessFile, std::string_view targetConnectString) = 0;

protected:
    ~IAccessImporter() = default;
};
