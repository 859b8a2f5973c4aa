#include "system/toolbelt/tools/FileStatus.h"

#include <string_view>

#include "platform/base/FindFiles.h"
#include "platform/base/FixedText.h"

std::string CxFileStatus::GetBasename() const
{
    const std::string_view name = platform::FieldText(m_fileName);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string CxFileStatus::GetExtension() const
{
    const std::string_view name = platform::FieldText(m_fileName);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

BOOL FileExists(const char* path)
{
    if (path == nullptr || *path == '\0') {
        return FALSE;
    }
    platform::FindFiles finder;
    const BOOL found = finder.FindFile(path);
    finder.Close();
    return found;
}
