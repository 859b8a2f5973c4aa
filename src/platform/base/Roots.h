#pragma once
// Where the suite finds its files. The install root is read-only; everything the suite writes
// (vaz.ini, databases, logs, the registry file) lives under the writable root, and named
// inter-process objects live in the per-instance runtime folder.
#include <filesystem>
#include <string>

namespace platform {

// $VAZ_HOME, else $XDG_DATA_HOME/vaz, else ~/.local/share/vaz. Created on first use.
std::filesystem::path WritableRoot();

// $VAZ_INSTALL_ROOT, else the folder above the running program's bin/ folder, else the
// program's own folder. Read-only resources (help, service definitions) are found here.
std::filesystem::path InstallRoot();

// The name that keeps one suite apart from another on the same machine: $VAZ_INSTANCE, else
// derived from the user and the writable root. Only letters, digits, '.', '_' and '-'.
std::string InstanceName();

// Per-instance folder for sockets, shared memory files and locks, mode 0700:
// $XDG_RUNTIME_DIR/vaz-<instance>, else /tmp/vaz-<uid>/<instance>. Created on first use.
std::filesystem::path RuntimeRoot();

} // namespace platform
