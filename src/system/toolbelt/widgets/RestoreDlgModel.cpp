#include "system/toolbelt/widgets/RestoreDlgModel.h"

#include "inc/IAccessToSQL.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/tools/FileStatus.h"

namespace {

constexpr std::size_t DatabaseNameLimit = 255;

void Tell(const char* text)
{
    platform::CurrentPrompter().MessageBox(text, std::string(), MB_OK);
}

std::string TrimBlanks(std::string text)
{
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    return text;
}

} // namespace

std::string ProposedDatabaseName(const std::string& fileName)
{
    if (fileName.size() >= 4) {
        const std::string ending = fileName.substr(fileName.size() - 4);
        if (ending == ".BAK" || ending == ".bak") {
            return fileName.substr(0, fileName.size() - 4);
        }
    }
    return fileName;
}

bool CheckRestoreChoice(const std::string& backupPath, std::string& name, const std::string& server)
{
    if (!FileExists(backupPath.c_str())) {
        Tell("Backup file does not exist.");
        return false;
    }
    std::string trimmed = name.substr(0, DatabaseNameLimit);
    trimmed = TrimBlanks(trimmed);
    if (trimmed.empty()) {
        Tell("Enter Database To Restore");
        return false;
    }
    platform::ComPtr<_IAccessToSQL> admin;
    void* raw = nullptr;
    if (FAILED(platform::CoCreateInstance(CLSID_AccessToSQL, _IAccessToSQL::Iid(), &raw)) || raw == nullptr) {
        return false; // no administration component: the dialog stays open
    }
    admin.Attach(static_cast<_IAccessToSQL*>(raw));
    VARIANT_BOOL exists = VARIANT_FALSE;
    if (FAILED(admin->put_DestinationDataSource(server)) || FAILED(admin->get_IsDatabaseExist(trimmed, &exists))) {
        // The server could not answer: the name cannot be checked, so nothing is restored.
        return false;
    }
    if (exists != VARIANT_FALSE) {
        Tell("'Database To Restore' name already exists.\n Please enter a new database name.");
        return false;
    }
    name = trimmed;
    return true;
}
