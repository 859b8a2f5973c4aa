#include "dbase/storeops/DatabaseNames.h"

#include <algorithm>
#include <cctype>

#include "dbase/storeops/DbOpUI.h"

namespace {

constexpr std::size_t maxDatabaseName = 32;
constexpr std::size_t maxObjectName = 127;
constexpr std::string_view databaseNameForbidden = ".\\/:*?\"<>|;!@(),=[]{}";
constexpr std::string_view objectNameForbidden = "\\/:*?\"<>|";

void ReplaceForbidden(std::string& name, std::string_view forbidden, BOOL& changed)
{
    for (char& character : name) {
        if (forbidden.find(character) != std::string_view::npos) {
            character = '_';
            changed = TRUE;
        }
    }
}

} // namespace

std::string UpperCaseName(std::string_view name)
{
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char character) { return static_cast<char>(std::toupper(character)); });
    return upper;
}

bool SameNameIgnoringCase(std::string_view left, std::string_view right)
{
    return UpperCaseName(left) == UpperCaseName(right);
}

void MakeValidDatabaseName(std::string& name, BOOL& changed, CDbOpUI* ui)
{
    if (name.size() > maxDatabaseName) {
        if (ui != nullptr)
            ui->ShowMessage("The name length exceeds 32 characters and will be truncated.", IDOK, MB_OK,
                            "Database Name");
        name.resize(maxDatabaseName);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
    }
    ReplaceForbidden(name, databaseNameForbidden, changed);
}

void MakeValidObjectName(std::string& name, BOOL& changed)
{
    if (name.size() > maxObjectName)
        name.resize(maxObjectName);
    ReplaceForbidden(name, objectNameForbidden, changed);
}
