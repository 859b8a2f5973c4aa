#include "platform/base/FindFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/LastError.h"
#include "platform/base/WindowsPath.h"

namespace platform {

namespace {

char LowerAscii(char character)
{
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

bool IsUtf8Continuation(char character)
{
    return (static_cast<unsigned char>(character) & 0xC0) == 0x80;
}

// Case is ignored first and decides only between names that are otherwise equal.
bool NameLess(const std::string& left, const std::string& right)
{
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t index = 0; index < common; ++index) {
        const auto a = static_cast<unsigned char>(LowerAscii(left[index]));
        const auto b = static_cast<unsigned char>(LowerAscii(right[index]));
        if (a != b) {
            return a < b;
        }
    }
    if (left.size() != right.size()) {
        return left.size() < right.size();
    }
    return left < right;
}

} // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*") {
        return true;
    }
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos; // where to resume after the last '*'
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            ++n;
            while (n < name.size() && IsUtf8Continuation(name[n])) {
                ++n;
            }
        } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

BOOL FindFiles::FindFile(std::string_view pattern)
{
    Close();
    const std::filesystem::path native(NormalizeSeparators(pattern, '/'));
    const std::string namePattern = native.filename().string();
    std::filesystem::path folder = native.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    folder = std::filesystem::absolute(folder, error).lexically_normal();
    std::filesystem::directory_iterator listing(folder, error);
    if (error) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    folder_ = folder.string();
    if (folder_.size() > 1 && folder_.back() == '/') {
        folder_.pop_back();
    }
    if (folder_ != "/") {
        for (const char* dots : {".", ".."}) {
            if (MatchesWildcard(dots, namePattern)) {
                entries_.push_back({dots, true, 0});
            }
        }
    }
    for (const auto& item : listing) {
        std::string name = item.path().filename().string();
        if (!MatchesWildcard(name, namePattern)) {
            continue;
        }
        Entry entry;
        entry.name = std::move(name);
        std::error_code statusError;
        entry.directory = item.is_directory(statusError);
        if (!entry.directory && item.is_regular_file(statusError)) {
            const auto size = item.file_size(statusError);
            entry.length = statusError ? 0 : size;
        }
        entries_.push_back(std::move(entry));
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& left, const Entry& right) { return NameLess(left.name, right.name); });
    if (entries_.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL FindFiles::FindNextFile()
{
    if (next_ >= entries_.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    ++next_;
    return next_ < entries_.size() ? TRUE : FALSE;
}

void FindFiles::Close()
{
    folder_.clear();
    entries_.clear();
    next_ = 0;
}

const FindFiles::Entry* FindFiles::Current() const
{
    return next_ == 0 || next_ > entries_.size() ? nullptr : &entries_[next_ - 1];
}

std::string FindFiles::GetFileName() const
{
    const Entry* entry = Current();
    return entry != nullptr ? entry->name : std::string();
}

std::string FindFiles::GetFilePath() const
{
    const Entry* entry = Current();
    if (entry == nullptr) {
        return {};
    }
    return folder_ == "/" ? folder_ + entry->name : folder_ + "/" + entry->name;
}

std::string FindFiles::GetFileTitle() const
{
    const Entry* entry = Current();
    if (entry == nullptr || entry->name == "." || entry->name == "..") {
        return entry != nullptr ? entry->name : std::string();
    }
    return std::filesystem::path(entry->name).stem().string();
}

std::uint64_t FindFiles::GetLength() const
{
    const Entry* entry = Current();
    return entry != nullptr ? entry->length : 0;
}

BOOL FindFiles::IsDirectory() const
{
    const Entry* entry = Current();
    return entry != nullptr && entry->directory ? TRUE : FALSE;
}

BOOL FindFiles::IsDots() const
{
    const Entry* entry = Current();
    return entry != nullptr && entry->directory && (entry->name == "." || entry->name == "..") ? TRUE : FALSE;
}

} // namespace platform
