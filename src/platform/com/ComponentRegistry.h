#pragma once
// Creates objects by CLSID or ProgID. Classes come from three places, looked up in this order:
// factories registered in this process; libraries named in the manifests of the components
// folder, loaded on first use (the library's VazRegisterComponents entry point registers its
// factories); and server programs registered per user, which can be found and reported but not
// started (there is no out-of-process activation here).
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComResults.h"
#include "platform/com/ComponentManifest.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

namespace platform {

// Creates an object of one class and hands out the interface asked for (what
// IClassFactory::CreateInstance does).
using ClassFactoryFunction = std::function<HRESULT(const Guid& iid, void** object)>;

struct ComponentEntry {
    enum class Kind { InProcess, Library, Program };

    Guid clsid;
    std::vector<std::string> progIds;
    Kind kind = Kind::InProcess;
    // The library's file name or the program's path; empty for an in-process factory.
    std::string server;
};

class ComponentRegistry {
public:
    struct Locations {
        // Library manifests; the libraries themselves are in its parent folder.
        std::filesystem::path componentsFolder;
        // Program manifests.
        std::filesystem::path userComponentsFolder;
    };

    explicit ComponentRegistry(Locations locations);
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The process's registry over DefaultComponentsFolder() and UserComponentsFolder().
    static ComponentRegistry& Global();

    // Registers a class for this process under its CLSID and ProgIDs (matched without regard to
    // case); replaces an earlier registration of the CLSID. E_INVALIDARG for a null CLSID, an
    // invalid ProgID or an empty factory.
    HRESULT RegisterFactory(const Guid& clsid, std::vector<std::string> progIds, ClassFactoryFunction factory);
    template <class T>
    HRESULT RegisterClass(const Guid& clsid, std::vector<std::string> progIds)
    {
        return RegisterFactory(clsid, std::move(progIds),
                               [](const Guid& iid, void** object) { return CreateComObject<T>(iid, object); });
    }
    void UnregisterFactory(const Guid& clsid);

    // CO_E_CLASSSTRING for a ProgID nothing is registered under.
    HRESULT CLSIDFromProgID(std::string_view progId, Guid* clsid);
    // REGDB_E_CLASSNOTREG for an unknown class; the first ProgID registered for it.
    HRESULT ProgIDFromCLSID(const Guid& clsid, std::string* progId);

    std::optional<ComponentEntry> Find(const Guid& clsid);
    std::optional<ComponentEntry> Find(std::string_view progId);

    // REGDB_E_CLASSNOTREG for an unknown class; CO_E_DLLNOTFOUND / CO_E_ERRORINDLL when its
    // library cannot be loaded or registered; CO_E_SERVER_EXEC_FAILURE for a class served by a
    // program; else the factory's result. Failures post error information naming the class.
    HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** object);
    // By ProgID, or by a CLSID written in braces. An unknown ProgID gives
    // CLASS_E_CLASSNOTAVAILABLE; a malformed CLSID text CO_E_CLASSSTRING.
    HRESULT CreateInstance(std::string_view progIdOrClsid, const Guid& iid, void** object);

    template <ComInterface I>
    HRESULT CreateInstance(std::string_view progIdOrClsid, ComPtr<I>& object)
    {
        void* raw = nullptr;
        const HRESULT result = CreateInstance(progIdOrClsid, IidOf<I>(), &raw);
        object.Attach(SUCCEEDED(result) ? static_cast<I*>(raw) : nullptr);
        return result;
    }

    // Whether this registry has loaded the library (by file name) on demand.
    bool HasLoaded(std::string_view libraryFileName) const;

private:
    struct Registration {
        std::vector<std::string> progIds;
        ClassFactoryFunction factory;
    };
    struct ManifestScan {
        std::vector<ComponentManifest> manifests;
        std::string problems; // manifests that were skipped, and why
    };

    ClassFactoryFunction FactoryFor(const Guid& clsid) const;
    ManifestScan ScanManifests() const;
    std::optional<ComponentEntry> FindInManifests(const std::function<bool(const Guid&, std::string_view)>& match,
                                                  std::string* problems) const;
    HRESULT LoadLibrary(const std::string& fileName, const Guid& clsid);

    const Locations locations_;
    mutable std::mutex mutex_;
    std::unordered_map<Guid, Registration> classes_;
    std::unordered_map<std::string, Guid> byProgId_; // lower-case ProgIDs
    // Loading runs a library's entry point, which registers back into this registry; the lock
    // is recursive so that an entry point may itself create objects of other libraries.
    std::recursive_mutex loadMutex_;
    std::set<std::string, std::less<>> loaded_;
};

// The entry point a component library exports, found by name when the library is loaded:
//   VAZ_COMPONENT_ENTRY(registry) { return registry.RegisterClass<Foo>(CLSID_Foo, {"Vaz.Foo"}); }
using RegisterComponentsFunction = HRESULT (*)(ComponentRegistry& registry);
inline constexpr const char* kRegisterComponentsSymbol = "VazRegisterComponents";

#define VAZ_COMPONENT_ENTRY(registry)                                                                            \
    extern "C" __attribute__((visibility("default"))) HRESULT VazRegisterComponents(                           \
        ::platform::ComponentRegistry& registry)

// The process-wide registry's CreateInstance, CLSIDFromProgID and ProgIDFromCLSID.
HRESULT CoCreateInstance(const Guid& clsid, const Guid& iid, void** object);
HRESULT CLSIDFromProgID(std::string_view progId, Guid* clsid);
HRESULT ProgIDFromCLSID(const Guid& clsid, std::string* progId);

} // namespace platform
