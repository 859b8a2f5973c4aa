#pragma once
// Stand-ins for the components that the upgrade reaches through the component registry: the
// fragment object model's default calibrations and the Access importer. Each is registered under
// its ProgID for the life of a scope object and records what it was asked.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "inc/AccessImporter.h"
#include "inc/DefaultCalibrations.h"
#include "platform/com/ComObject.h"
#include "platform/com/Guid.h"

namespace schemalifttest {

class FakeDefaultCalibrations final : public platform::ComObject<IDefaultCalibrations> {
public:
    HRESULT SaveMobilityCalibration(LONG databaseId, std::string_view name, LONG attrFlags, BOOL zeroMatrix) override;
    HRESULT SaveSizeCalibration(LONG databaseId, std::string_view name, LONG attrFlags) override;
    HRESULT FreeDatabasePointer() override;

    // "mobility <name> id=<id> flags=<flags> zero=<0|1>", "size <name> id=<id> flags=<flags>", "free".
    static std::vector<std::string> calls;
};

// Registers FakeDefaultCalibrations and empties its record; unregisters at the end of the scope.
class ScopedDefaultCalibrations {
public:
    ScopedDefaultCalibrations();
    ~ScopedDefaultCalibrations();
    ScopedDefaultCalibrations(const ScopedDefaultCalibrations&) = delete;
    ScopedDefaultCalibrations& operator=(const ScopedDefaultCalibrations&) = delete;
};

class FakeAccessImporter final : public platform::ComObject<IAccessImporter> {
public:
    HRESULT ReadTableNames(std::string_view accessFile, std::vector<std::string>* names) override;
    HRESULT ImportDatabase(std::string_view accessFile, std::string_view targetConnectString) override;

    // What the fake "reads" from any Access file, and how it fills the target (false: it fails).
    static std::vector<std::string> tableNames;
    static std::function<bool(const std::string& targetConnectString)> import;
    static std::vector<std::string> imported; // the target connect strings, in order
};

class ScopedAccessImporter {
public:
    ScopedAccessImporter();
    ~ScopedAccessImporter();
    ScopedAccessImporter(const ScopedAccessImporter&) = delete;
    ScopedAccessImporter& operator=(const ScopedAccessImporter&) = delete;
};

} // namespace schemalifttest
