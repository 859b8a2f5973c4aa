#pragma once
// The "RegServer" and "UnregServer" switches of the suite's COM server programs: they add or
// remove the program's classes in a per-user manifest (UserComponentsFolder()/<program>.manifest),
// where the component registry finds and reports them.
#include <span>
#include <string>
#include <string_view>

#include "platform/base/HResult.h"
#include "platform/com/Guid.h"

namespace platform {

struct ServerClass {
    Guid clsid;
    std::string progId;
};

enum class ServerSwitch { None, RegServer, UnregServer };

// The first argument after the program name that is "/RegServer" or "-RegServer" (or
// UnregServer), any case.
ServerSwitch FindServerSwitch(int argc, const char* const* argv);

// Writes (atomically) the manifest naming the running program and its classes. E_INVALIDARG for
// a program name that is not a plain name of letters, digits, '.', '_' and '-', or an invalid
// class; E_FAIL (with error information) when the file cannot be written.
HRESULT RegisterServer(std::string_view programName, std::span<const ServerClass> classes);
// Removes the program's manifest; S_OK when there was none.
HRESULT UnregisterServer(std::string_view programName);

struct ServerSwitchOutcome {
    bool handled = false;  // a switch was given: the program should exit now
    HRESULT result = S_OK; // what registering or unregistering gave
};

// What a server program calls first with its arguments.
ServerSwitchOutcome HandleServerSwitches(int argc, const char* const* argv, std::string_view programName,
                                         std::span<const ServerClass> classes);

} // namespace platform
