#pragma once
// Test helpers: a system manager on a block and mutex of the running test's own, so that tests
// never meet each other's (or the process's) shared state.
#include <filesystem>
#include <string>

#include "platform/ipc/tests/TestChild.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/SystemManagerDll.h"

namespace sysmastertest {

class TestSystem {
public:
    // The block and mutex named after the running test (and `suffix`).
    explicit TestSystem(const std::string& suffix = {});
    // The block and mutex of the given name, e.g. one a parent test handed to its child.
    static std::string BlockName(const std::string& name) { return name + ".block"; }
    static std::string MutexName(const std::string& name) { return name + ".mutex"; }
    TestSystem(const std::string& name, bool byName);

    const std::string& Name() const { return name_; }
    CSystemManagerDLL& Library() { return library_; }
    CSystemManager& Manager() { return manager_; }
    SystemMemory& Block() { return *library_.View(); }
    // The block's raw bytes.
    const unsigned char* Bytes() { return reinterpret_cast<const unsigned char*>(library_.View()); }

private:
    std::string name_;
    CSystemManagerDLL library_;
    BOOL started_; // the library object starts before the access object takes its view
    CSystemManager manager_;
};

// Writes `text` to `path`, making its folders.
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

// Removes every vaz.ini, database and log folder the profile search could find in the
// writable root, and the registry unless `registryToo` is false.
void ClearWritableRoot(bool registryToo = true);

} // namespace sysmastertest
