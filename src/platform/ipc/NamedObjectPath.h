#pragma once
// Where a named inter-process object of this suite instance lives: one file in the instance's
// runtime folder (mode 0700), so that two suites on one machine, or two parallel test runs,
// never meet. A Windows object name may hold any character; here it is kept readable where it
// can be and escaped where it cannot, so that different names never share a file.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The file for object `name` of the given kind ("shm", "mutex", "event", ...). Fails, with the
// last error set, for an empty name (ERROR_INVALID_NAME) or one longer than a Windows object
// name may be (ERROR_FILENAME_EXCED_RANGE).
std::optional<std::filesystem::path> NamedObjectPath(std::string_view name, std::string_view kind);

} // namespace platform
