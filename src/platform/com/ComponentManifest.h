#pragma once
// The manifests that tell the component registry which server offers which class, and where
// they are kept. A manifest is text, one entry a line, '#' starting a comment:
//   library libmakerhub.so                                  (or: program /path/to/server)
//   class {B109A270-1848-11D3-B66E-080009C16B5C} VazMk1.Makerhub
//   class {B109A270-1848-11D3-B66E-080009C16B5C} VazMk1.Makerhub.1
// Library manifests are written by the build (vaz_register_components) into the components
// folder beside the libraries; program manifests by a server program's RegServer switch into
// the user's components folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Guid.h"

namespace platform {

struct ComponentManifest {
    enum class ServerKind { Library, Program };

    struct Class {
        Guid clsid;
        std::string progId;
    };

    ServerKind kind = ServerKind::Library;
    // A library's file name (never a path) or a program's path.
    std::string server;
    std::vector<Class> classes;
};

// Letters, digits, '.', '_' and '-', starting with a letter, at most 255 characters.
bool IsValidProgId(std::string_view progId);

// A bare file name: no folder part, not "." or "..".
bool IsPlainFileName(std::string_view name);

// nullopt, with the line number and the fault in `error`, for a text that is not a manifest.
std::optional<ComponentManifest> ParseComponentManifest(std::string_view text, std::string* error);
std::string FormatComponentManifest(const ComponentManifest& manifest);

// $VAZ_COMPONENTS_DIR, else the folder "components" beside the file that holds this library.
std::filesystem::path DefaultComponentsFolder();
// The writable root's "components" folder, where server programs register.
std::filesystem::path UserComponentsFolder();

} // namespace platform
