#include "platform/com/ServerRegistration.h"

#include <filesystem>
#include <system_error>

#include "platform/base/AtomicWrite.h"
#include "platform/base/FixedText.h"
#include "platform/com/ComponentManifest.h"
#include "platform/com/ErrorInfo.h"

namespace platform {

namespace {

constexpr const char* kSource = "ServerRegistration";

bool IsValidProgramName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

bool SwitchIs(std::string_view argument, std::string_view name)
{
    return argument.size() == name.size() + 1 && (argument.front() == '/' || argument.front() == '-') &&
           CompareNoCase(argument.substr(1), name) == 0;
}

std::filesystem::path ManifestPath(std::string_view programName)
{
    return UserComponentsFolder() / (std::string(programName) + ".manifest");
}

} // namespace

ServerSwitch FindServerSwitch(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] == nullptr) {
            continue;
        }
        if (SwitchIs(argv[i], "regserver")) {
            return ServerSwitch::RegServer;
        }
        if (SwitchIs(argv[i], "unregserver")) {
            return ServerSwitch::UnregServer;
        }
    }
    return ServerSwitch::None;
}

HRESULT RegisterServer(std::string_view programName, std::span<const ServerClass> classes)
{
    if (!IsValidProgramName(programName)) {
        return E_INVALIDARG;
    }
    ComponentManifest manifest;
    manifest.kind = ComponentManifest::ServerKind::Program;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    manifest.server = error ? std::string(programName) : program.string();
    if (manifest.server.find('\n') != std::string::npos) {
        return ReportError(E_FAIL, kSource, "The program's path cannot be written into a manifest.");
    }
    for (const ServerClass& entry : classes) {
        if (entry.clsid.IsNull() || !IsValidProgId(entry.progId)) {
            return E_INVALIDARG;
        }
        manifest.classes.push_back({entry.clsid, entry.progId});
    }
    const std::filesystem::path path = ManifestPath(programName);
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return ReportError(E_FAIL, kSource, "Cannot create " + path.parent_path().string() + ": " + error.message());
    }
    const FileResult written = WriteFileAtomically(path, FormatComponentManifest(manifest));
    if (!written) {
        return ReportError(E_FAIL, kSource, "Cannot write " + path.string() + ": " + Win32ErrorMessage(written.error));
    }
    return S_OK;
}

HRESULT UnregisterServer(std::string_view programName)
{
    if (!IsValidProgramName(programName)) {
        return E_INVALIDARG;
    }
    const std::filesystem::path path = ManifestPath(programName);
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        return ReportError(E_FAIL, kSource, "Cannot remove " + path.string() + ": " + error.message());
    }
    return S_OK;
}

ServerSwitchOutcome HandleServerSwitches(int argc, const char* const* argv, std::string_view programName,
                                         std::span<const ServerClass> classes)
{
    switch (FindServerSwitch(argc, argv)) {
    case ServerSwitch::RegServer:
        return {true, RegisterServer(programName, classes)};
    case ServerSwitch::UnregServer:
        return {true, UnregisterServer(programName)};
    case ServerSwitch::None:
        break;
    }
    return {};
}

} // namespace platform
