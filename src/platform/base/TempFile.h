#pragma once
// Temporary files and folders with names nobody else has.
#include <string>
#include <string_view>

namespace platform {

// Creates an empty file "<prefix><six unique characters>.tmp" in folder (either separator) and
// returns its path; the caller removes it. Raises FileException (badPath when the folder is
// missing).
std::string CreateTempFile(std::string_view folder, std::string_view prefix);

// A folder of its own, removed with everything in it when the object goes.
class TempFolder {
public:
    // Under the system's temporary folder ($TMPDIR or /tmp).
    explicit TempFolder(std::string_view prefix = "vaz-");
    // Under parent, which must exist. Both raise FileException.
    TempFolder(std::string_view parent, std::string_view prefix);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    // The path of name inside the folder.
    std::string PathOf(std::string_view name) const;

private:
    std::string path_;
};

} // namespace platform
