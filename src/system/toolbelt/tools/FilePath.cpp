#include "system/toolbelt/tools/FilePath.h"

#include <string>
#include <string_view>

#include "inc/MakeLegalFileName.h"
#include "platform/base/FixedText.h"

namespace file_path_detail {

namespace {

std::string_view TextOf(const char* text)
{
    return text == nullptr ? std::string_view("") : std::string_view(text);
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

void Parts::SetFull(const char* path)
{
    platform::CopyToField(full, TextOf(path));
}

void Parts::Reset()
{
    full[0] = drive[0] = dir[0] = base[0] = ext[0] = '\0';
}

void Parts::Merge(BOOL noResplit)
{
    std::string joined = drive;
    const std::string_view directory = dir;
    joined += directory;
    if (!directory.empty() && !IsSeparator(directory.back())) {
        joined += '\\';
    }
    joined += base;
    const std::string_view extension = ext;
    if (!extension.empty()) {
        if (extension.front() != '.') {
            joined += '.';
        }
        joined += extension;
    }
    platform::CopyToField(full, joined);
    if (!noResplit) {
        Split(TRUE);
    }
}

void Parts::Split(BOOL noRejoin)
{
    std::string_view rest = full;
    std::string_view driveText;
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') {
        driveText = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    const std::size_t lastSeparator = rest.find_last_of("\\/");
    std::string_view dirText;
    if (lastSeparator != std::string_view::npos) {
        dirText = rest.substr(0, lastSeparator + 1);
        rest.remove_prefix(lastSeparator + 1);
    }
    const std::size_t lastDot = rest.rfind('.');
    std::string_view extText;
    if (lastDot != std::string_view::npos) {
        extText = rest.substr(lastDot);
        rest = rest.substr(0, lastDot);
    }
    // `full` is read through the views above, so it is copied before the components change.
    const std::string driveCopy(driveText);
    const std::string dirCopy(dirText);
    const std::string baseCopy(rest);
    const std::string extCopy(extText);
    platform::CopyToField(drive, driveCopy);
    platform::CopyToField(dir, dirCopy);
    platform::CopyToField(base, baseCopy);
    platform::CopyToField(ext, extCopy);
    if (!noRejoin) {
        Merge(TRUE);
    }
}

void CopyComponent(char* field, std::size_t capacity, const char* text)
{
    platform::CopyToField(field, capacity, TextOf(text));
}

} // namespace file_path_detail

CtFilePath& CtFilePath::SetBasename(const char* basename, BOOL makeLegal)
{
    file_path_detail::CopyComponent(m_parts.base, sizeof m_parts.base, basename);
    if (makeLegal) {
        return ReplaceIllegalBasenameCharacters();
    }
    m_parts.Merge(FALSE);
    return *this;
}

CtFilePath& CtFilePath::ReplaceIllegalBasenameCharacters()
{
    MakeLegalFileName(m_parts.base);
    m_parts.Merge(FALSE);
    return *this;
}
