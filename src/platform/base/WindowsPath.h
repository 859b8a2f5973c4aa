#pragma once
// Windows paths as they arrive in data (settings, databases, stored objects): both separators
// are accepted, and LocalPath turns them into paths of this machine without ever reaching a
// drive or file-system root.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The four parts of a path, as the C run-time's path splitting gave them.
struct PathParts {
    std::string drive;     // a character and its colon ("C:"), or empty
    std::string directory; // up to and including the last '\' or '/', or empty
    std::string fileName;  // what lies between the directory and the extension
    std::string extension; // from the last '.' after the directory (dot included), or empty
};

PathParts SplitPath(std::string_view path);

// The C run-time's path making: the drive's first character and a colon; the directory, with a
// '\' added unless it is empty or already ends in '\' or '/'; the file name; a '.' unless the
// extension is empty or begins with one; the extension.
std::string MakePath(std::string_view drive, std::string_view directory, std::string_view fileName,
                     std::string_view extension);

// `path` with every '\' and '/' replaced by `separator`.
std::string NormalizeSeparators(std::string_view path, char separator);

// A path of this machine for a path from data:
// - a POSIX absolute path ("/var/lib/x") is kept as it is;
// - a drive path ("C:\vaz\dbase\VAZ", also "C:vaz") goes under <writable root>/drives/<letter in
//   lower case>/ ("<root>/drives/c/vaz/dbase/VAZ");
// - a root-relative Windows path ("\YxeLog.txt", also "\\server\share\x") goes under the writable
//   root ("<root>/YxeLog.txt", "<root>/server/share/x");
// - a relative path stays relative, with '/' separators.
// Empty and "." components are dropped. ".." is clamped: it removes the component before it and
// is dropped when there is none, so a path never climbs above the folder it was placed in (the
// drive folder, the writable root, or the folder a relative path is taken from). An empty text,
// or a relative one whose components all drop out (".", ".."), gives an empty path.
std::filesystem::path LocalPath(std::string_view path);

} // namespace platform
