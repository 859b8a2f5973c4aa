#include "FakeComponents.h"

#include "platform/base/Format.h"
#include "platform/com/ComponentRegistry.h"

namespace schemalifttest {

namespace {

constexpr platform::Guid fakeCalibrations = platform::Guid::FromLiteral("{69DF575B-3179-40BA-85FD-9C365569CCDD}");
constexpr platform::Guid fakeImporter = platform::Guid::FromLiteral("{368A0386-667F-4FD5-A019-244E8241D470}");

} // namespace

std::vector<std::string> FakeDefaultCalibrations::calls;

HRESULT FakeDefaultCalibrations::SaveMobilityCalibration(LONG databaseId, std::string_view name, LONG attrFlags,
                                                         BOOL zeroMatrix)
{
    calls.push_back(platform::Format("mobility %s id=%d flags=%d zero=%d", std::string(name), databaseId, attrFlags,
                                     zeroMatrix));
    return S_OK;
}

HRESULT FakeDefaultCalibrations::SaveSizeCalibration(LONG databaseId, std::string_view name, LONG attrFlags)
{
    calls.push_back(platform::Format("size %s id=%d flags=%d", std::string(name), databaseId, attrFlags));
    return S_OK;
}

HRESULT FakeDefaultCalibrations::FreeDatabasePointer()
{
    calls.push_back("free");
    return S_OK;
}

ScopedDefaultCalibrations::ScopedDefaultCalibrations()
{
    FakeDefaultCalibrations::calls.clear();
    platform::ComponentRegistry::Global().RegisterClass<FakeDefaultCalibrations>(fakeCalibrations,
                                                                               {DefaultCalibrationsProgId});
}

ScopedDefaultCalibrations::~ScopedDefaultCalibrations()
{
    platform::ComponentRegistry::Global().UnregisterFactory(fakeCalibrations);
}

std::vector<std::string> FakeAccessImporter::tableNames;
std::function<bool(const std::string&)> FakeAccessImporter::import;
std::vector<std::string> FakeAccessImporter::imported;

HRESULT FakeAccessImporter::ReadTableNames(std::string_view, std::vector<std::string>* names)
{
    if (names == nullptr)
        return E_POINTER;
    *names = tableNames;
    return S_OK;
}

HRESULT FakeAccessImporter::ImportDatabase(std::string_view, std::string_view targetConnectString)
{
    imported.emplace_back(targetConnectString);
    return import && import(std::string(targetConnectString)) ? S_OK : E_FAIL;
}

ScopedAccessImporter::ScopedAccessImporter()
{
    FakeAccessImporter::tableNames.clear();
    FakeAccessImporter::import = nullptr;
    FakeAccessImporter::imported.clear();
    platform::ComponentRegistry::Global().RegisterClass<FakeAccessImporter>(fakeImporter, {AccessImporterProgId});
}

ScopedAccessImporter::~ScopedAccessImporter()
{
    platform::ComponentRegistry::Global().UnregisterFactory(fakeImporter);
}

} // namespace schemalifttest
