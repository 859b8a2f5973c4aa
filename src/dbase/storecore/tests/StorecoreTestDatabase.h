#pragma once
// What the registry's tests share: main databases at the newest schema (so that they pass the
// schema check of their first open) and a registry of the test's own.
#include <memory>
#include <string>

#include "dbase/storecore/StorekeeperDll.h"

namespace storecoretest {

// Every table of the main database with its seed and version rows; false when the database list
// could not make them.
bool CreateMainDatabase(const std::string& connectString);

// A new SQLite main database in the test's writable root; its path, empty on failure.
std::string CreateMainDatabaseFile(const std::string& stem);

// A started registry on blocks and a mutex named after the running test (and the suffix), so
// that tests never share one; another process opens the same by the same names.
std::unique_ptr<CStorekeeperDLL> TestRegistry(const std::string& blockName, const std::string& mutexName);
std::string TestBlockName(const std::string& suffix = {});
std::string TestMutexName(const std::string& suffix = {});

} // namespace storecoretest
