#include "system/toolbelt/output/ExportType.h"

#include <cstring>
#include <string_view>

#include "platform/base/Format.h"

namespace {

// A field filled to the brim has no terminator.
std::string_view FieldText(const char (&field)[260])
{
    return std::string_view(field, strnlen(field, sizeof(field)));
}

} // namespace

std::string MakeFileTypeFilter(const FileType* types, int count)
{
    std::string filter;
    if (types == nullptr) {
        return filter;
    }
    for (int index = 0; index < count; ++index) {
        filter += platform::Format("%s (*.%s)|*.%s|", FieldText(types[index].szDescription),
                                   FieldText(types[index].szExtension), FieldText(types[index].szExtension));
    }
    if (count > 0) {
        filter += "|";
    }
    return filter;
}
