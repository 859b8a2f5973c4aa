#include "platform/com/ComponentRegistry.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <new>
#include <sstream>

#include "platform/base/FixedText.h"
#include "platform/com/ErrorInfo.h"

namespace platform {

namespace {

constexpr const char* kSource = "ComponentRegistry";
// Manifests are a few lines; anything larger is not one of ours.
constexpr std::uintmax_t kMaxManifestBytes = 1 << 20;

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    MakeLower(lower);
    return lower;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right)
{
    return CompareNoCase(left, right) == 0;
}

// Reads every "*.manifest" file of the folder (sorted by name, so the result does not depend on
// the directory's order); a missing folder has none.
void ReadManifestFolder(const std::filesystem::path& folder, ComponentManifest::ServerKind expected,
                        std::vector<ComponentManifest>* manifests, std::string* problems)
{
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".manifest" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const auto skip = [&](const std::string& why) { *problems += "; skipped " + file.string() + ": " + why; };
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error || size > kMaxManifestBytes) {
            skip(error ? error.message() : "too large");
            continue;
        }
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        std::string why;
        std::optional<ComponentManifest> manifest = ParseComponentManifest(text.str(), &why);
        if (!manifest) {
            skip(why);
        } else if (manifest->kind != expected) {
            // A writable folder must never make the registry load a library.
            skip(expected == ComponentManifest::ServerKind::Library ? "not a library manifest"
                                                                     : "only programs register here");
        } else {
            manifests->push_back(*std::move(manifest));
        }
    }
}

HRESULT Fail(HRESULT result, const std::string& description, const Guid& clsid = GUID_NULL)
{
    return ReportError(result, kSource, description, clsid);
}

} // namespace

ComponentRegistry::ComponentRegistry(Locations locations) : locations_(std::move(locations)) {}

ComponentRegistry& ComponentRegistry::Global()
{
    static ComponentRegistry registry(Locations{DefaultComponentsFolder(), UserComponentsFolder()});
    return registry;
}

HRESULT ComponentRegistry::RegisterFactory(const Guid& clsid, std::vector<std::string> progIds,
                                           ClassFactoryFunction factory)
{
    if (clsid.IsNull() || !factory) {
        return E_INVALIDARG;
    }
    for (const std::string& progId : progIds) {
        if (!IsValidProgId(progId)) {
            return E_INVALIDARG;
        }
    }
    std::lock_guard lock(mutex_);
    if (const auto old = classes_.find(clsid); old != classes_.end()) {
        for (const std::string& progId : old->second.progIds) {
            byProgId_.erase(LowerCase(progId));
        }
    }
    for (const std::string& progId : progIds) {
        byProgId_[LowerCase(progId)] = clsid;
    }
    classes_[clsid] = Registration{std::move(progIds), std::move(factory)};
    return S_OK;
}

void ComponentRegistry::UnregisterFactory(const Guid& clsid)
{
    std::lock_guard lock(mutex_);
    const auto found = classes_.find(clsid);
    if (found == classes_.end()) {
        return;
    }
    for (const std::string& progId : found->second.progIds) {
        const auto byName = byProgId_.find(LowerCase(progId));
        if (byName != byProgId_.end() && byName->second == clsid) {
            byProgId_.erase(byName);
        }
    }
    classes_.erase(found);
}

ClassFactoryFunction ComponentRegistry::FactoryFor(const Guid& clsid) const
{
    std::lock_guard lock(mutex_);
    const auto found = classes_.find(clsid);
    return found != classes_.end() ? found->second.factory : ClassFactoryFunction{};
}

ComponentRegistry::ManifestScan ComponentRegistry::ScanManifests() const
{
    ManifestScan scan;
    ReadManifestFolder(locations_.componentsFolder, ComponentManifest::ServerKind::Library, &scan.manifests,
                       &scan.problems);
    ReadManifestFolder(locations_.userComponentsFolder, ComponentManifest::ServerKind::Program, &scan.manifests,
                       &scan.problems);
    return scan;
}

std::optional<ComponentEntry> ComponentRegistry::FindInManifests(
    const std::function<bool(const Guid&, std::string_view)>& match, std::string* problems) const
{
    ManifestScan scan = ScanManifests();
    if (problems != nullptr) {
        *problems = std::move(scan.problems);
    }
    for (const ComponentManifest& manifest : scan.manifests) {
        for (const ComponentManifest::Class& entry : manifest.classes) {
            if (!match(entry.clsid, entry.progId)) {
                continue;
            }
            ComponentEntry found;
            found.clsid = entry.clsid;
            found.kind = manifest.kind == ComponentManifest::ServerKind::Library ? ComponentEntry::Kind::Library
                                                                                 : ComponentEntry::Kind::Program;
            found.server = manifest.server;
            for (const ComponentManifest::Class& sibling : manifest.classes) {
                if (sibling.clsid == entry.clsid) {
                    found.progIds.push_back(sibling.progId);
                }
            }
            return found;
        }
    }
    return std::nullopt;
}

std::optional<ComponentEntry> ComponentRegistry::Find(const Guid& clsid)
{
    {
        std::lock_guard lock(mutex_);
        if (const auto found = classes_.find(clsid); found != classes_.end()) {
            return ComponentEntry{clsid, found->second.progIds, ComponentEntry::Kind::InProcess, {}};
        }
    }
    return FindInManifests([&](const Guid& candidate, std::string_view) { return candidate == clsid; }, nullptr);
}

std::optional<ComponentEntry> ComponentRegistry::Find(std::string_view progId)
{
    Guid clsid;
    {
        std::lock_guard lock(mutex_);
        const auto found = byProgId_.find(LowerCase(progId));
        if (found == byProgId_.end()) {
            clsid = GUID_NULL;
        } else {
            clsid = found->second;
        }
    }
    if (!clsid.IsNull()) {
        return Find(clsid);
    }
    return FindInManifests([&](const Guid&, std::string_view candidate) { return EqualsIgnoreCase(candidate, progId); },
                           nullptr);
}

HRESULT ComponentRegistry::CLSIDFromProgID(std::string_view progId, Guid* clsid)
{
    if (clsid == nullptr) {
        return E_POINTER;
    }
    *clsid = GUID_NULL;
    const std::optional<ComponentEntry> entry = Find(progId);
    if (!entry) {
        return CO_E_CLASSSTRING;
    }
    *clsid = entry->clsid;
    return S_OK;
}

HRESULT ComponentRegistry::ProgIDFromCLSID(const Guid& clsid, std::string* progId)
{
    if (progId == nullptr) {
        return E_POINTER;
    }
    progId->clear();
    const std::optional<ComponentEntry> entry = Find(clsid);
    if (!entry || entry->progIds.empty()) {
        return REGDB_E_CLASSNOTREG;
    }
    *progId = entry->progIds.front();
    return S_OK;
}

bool ComponentRegistry::HasLoaded(std::string_view libraryFileName) const
{
    std::lock_guard lock(mutex_);
    return loaded_.find(libraryFileName) != loaded_.end();
}

HRESULT ComponentRegistry::LoadLibrary(const std::string& fileName, const Guid& clsid)
{
    std::lock_guard loadLock(loadMutex_);
    if (HasLoaded(fileName)) {
        return S_OK;
    }
    // Only a file of the library folder: the manifest names no path of its own.
    if (!IsPlainFileName(fileName)) {
        return Fail(CO_E_DLLNOTFOUND, "The component manifest names \"" + fileName + "\", which is not a library file name.",
                    clsid);
    }
    const std::filesystem::path path = locations_.componentsFolder.parent_path() / fileName;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        return Fail(CO_E_DLLNOTFOUND, "Cannot load component library " + path.string() + ": " + (why != nullptr ? why : "unknown error"),
                    clsid);
    }
    // Libraries stay loaded: objects and factories of theirs may be alive anywhere.
    auto entry = reinterpret_cast<RegisterComponentsFunction>(dlsym(library, kRegisterComponentsSymbol));
    if (entry == nullptr) {
        return Fail(CO_E_ERRORINDLL,
                    "Component library " + path.string() + " has no " + kRegisterComponentsSymbol + " entry point.", clsid);
    }
    HRESULT registered = E_FAIL;
    try {
        registered = entry(*this);
    } catch (const std::exception& error) {
        return Fail(CO_E_ERRORINDLL, "Component library " + path.string() + " failed to register: " + error.what(), clsid);
    }
    if (FAILED(registered)) {
        return Fail(CO_E_ERRORINDLL, "Component library " + path.string() + " failed to register its classes.", clsid);
    }
    std::lock_guard lock(mutex_);
    loaded_.insert(fileName);
    return S_OK;
}

HRESULT ComponentRegistry::CreateInstance(const Guid& clsid, const Guid& iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    ClassFactoryFunction factory = FactoryFor(clsid);
    if (!factory) {
        std::string problems;
        const std::optional<ComponentEntry> entry =
            FindInManifests([&](const Guid& candidate, std::string_view) { return candidate == clsid; }, &problems);
        if (!entry) {
            return Fail(REGDB_E_CLASSNOTREG, "Class " + clsid.ToString() + " is not registered" + problems + ".", clsid);
        }
        if (entry->kind == ComponentEntry::Kind::Program) {
            return Fail(CO_E_SERVER_EXEC_FAILURE,
                        "Class " + clsid.ToString() + " is served by the program " + entry->server +
                            "; objects of another program cannot be created from this process.",
                        clsid);
        }
        const HRESULT loaded = LoadLibrary(entry->server, clsid);
        if (FAILED(loaded)) {
            return loaded;
        }
        factory = FactoryFor(clsid);
        if (!factory) {
            return Fail(REGDB_E_CLASSNOTREG,
                        "Component library " + entry->server + " did not register class " + clsid.ToString() + ".", clsid);
        }
    }
    try {
        return factory(iid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        return Fail(E_FAIL, "Creating an object of class " + clsid.ToString() + " failed: " + error.what(), clsid);
    }
}

HRESULT ComponentRegistry::CreateInstance(std::string_view progIdOrClsid, const Guid& iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!progIdOrClsid.empty() && progIdOrClsid.front() == '{') {
        const std::optional<Guid> clsid = Guid::Parse(progIdOrClsid);
        if (!clsid) {
            return Fail(CO_E_CLASSSTRING, "\"" + std::string(progIdOrClsid) + "\" is not a class id.");
        }
        return CreateInstance(*clsid, iid, object);
    }
    Guid clsid;
    if (FAILED(CLSIDFromProgID(progIdOrClsid, &clsid))) {
        return Fail(CLASS_E_CLASSNOTAVAILABLE, "No component is registered with the ProgID \"" + std::string(progIdOrClsid) + "\".");
    }
    return CreateInstance(clsid, iid, object);
}

HRESULT CoCreateInstance(const Guid& clsid, const Guid& iid, void** object)
{
    return ComponentRegistry::Global().CreateInstance(clsid, iid, object);
}

HRESULT CLSIDFromProgID(std::string_view progId, Guid* clsid)
{
    return ComponentRegistry::Global().CLSIDFromProgID(progId, clsid);
}

HRESULT ProgIDFromCLSID(const Guid& clsid, std::string* progId)
{
    return ComponentRegistry::Global().ProgIDFromCLSID(clsid, progId);
}

} // namespace platform
