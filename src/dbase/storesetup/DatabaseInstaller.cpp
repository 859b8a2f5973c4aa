#include "dbase/storesetup/DatabaseInstaller.h"

#include <cstring>
#include <vector>

#include <strings.h>

#include "dbase/storekeeper/DatabaseList.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

namespace {

bool SameName(const std::string& left, const std::string& right)
{
    return strcasecmp(left.c_str(), right.c_str()) == 0;
}

// What the server's own tools could never take as a name: a template name holding one is
// refused before it reaches any statement or list.
bool HoldsQuoteOrBracket(const std::string& name)
{
    return name.find_first_of("\"[]") != std::string::npos;
}

} // namespace

InstallRequest ParseInstallCommandLine(std::string_view commandLine)
{
    const std::string text(commandLine);
    if (text.empty() || SameName(text, DatabaseInstaller::MainDatabaseName))
        return {InstallMode::Ordinary, DatabaseInstaller::MainDatabaseName};
    if (SameName(text, DatabaseInstaller::UserTemplateName))
        return {InstallMode::UserTemplate, DatabaseInstaller::UserTemplateName};
    return {InstallMode::TemplateBuilding, text};
}

void DatabaseInstaller::Run(const InstallRequest& request)
{
    if (request.mode == InstallMode::TemplateBuilding)
        progress_.UpdateMessage(InstallProgress::BuildingTemplateLabel);
    progress_.UpdateProgress(false);
    const bool installed = Install(request);
    if (!installed && request.mode != InstallMode::UserTemplate) {
        Tell(NotInstalledText);
    } else {
        progress_.UpdateProgress(false);
        // An existing user template is listed as it is.
        if (request.mode != InstallMode::TemplateBuilding)
            RegisterDataSource(request.databaseName);
    }
    progress_.UpdateProgress(false);
    progress_.UpdateProgress(true);
}

bool DatabaseInstaller::Install(const InstallRequest& request)
{
    const std::string& name = request.databaseName;
    if (request.mode == InstallMode::TemplateBuilding && HoldsQuoteOrBracket(name))
        return false;
    if (!IsInstallableDatabaseName(name)) {
        progress_.Note("\"" + name + "\" cannot be a database name: use letters, digits, '_', '-' and '.'.");
        return false;
    }
    if (!Connect())
        return false;
    progress_.UpdateProgress(false);

    if (request.mode == InstallMode::Ordinary) {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return false;
        if (!stored->empty()) {
            const std::string backup = FreeName(name);
            if (backup.empty() || !RenameExisting(*stored, backup)) {
                Tell(CannotRenameText);
                return false;
            }
        }
    }
    const std::optional<std::string> existing = StoredName(name);
    if (!existing || (request.mode == InstallMode::UserTemplate && !existing->empty()))
        return false;
    progress_.UpdateProgress(false);

    const bool done = request.mode == InstallMode::TemplateBuilding ? BuildTemplate(name) : InstallFromSchema(name);
    if (!done)
        return false;
    progress_.UpdateProgress(false);
    return true;
}

bool DatabaseInstaller::Connect()
{
    if (!connected_) {
        connected_ = target_.Connect();
        if (!connected_)
            Tell(CannotConnectText);
    }
    return connected_;
}

std::optional<std::string> DatabaseInstaller::StoredName(const std::string& name)
{
    const std::optional<std::vector<std::string>> names = target_.DatabaseNames();
    if (!names)
        return std::nullopt;
    for (const std::string& stored : *names) {
        if (SameName(stored, name))
            return stored;
    }
    return std::string();
}

std::string DatabaseInstaller::FreeName(const std::string& name)
{
    const std::optional<std::vector<std::string>> names = target_.DatabaseNames();
    if (!names)
        return {};
    auto taken = [&](const std::string& candidate) {
        for (const std::string& stored : *names) {
            if (SameName(stored, candidate))
                return true;
        }
        return false;
    };
    if (!taken(name))
        return name;
    for (int number = 0; number <= MaxBackupNumber; ++number) {
        const std::string candidate = name + "BAK" + std::to_string(number);
        if (!taken(candidate))
            return IsInstallableDatabaseName(candidate) ? candidate : std::string();
    }
    return {};
}

bool DatabaseInstaller::RenameExisting(const std::string& stored, const std::string& newName)
{
    if (!target_.Rename(stored, newName))
        return false;
    progress_.Note("The existing database " + stored + " is kept as " + newName + ".");
    RegisterDataSource(newName);
    return true;
}

bool DatabaseInstaller::InstallFromSchema(const std::string& name)
{
    if (!target_.Create(name))
        return false;
    progress_.UpdateProgress(false);
    if (!CreateSchema(name)) {
        target_.Discard(name);
        return false;
    }
    progress_.UpdateProgress(false);
    return true;
}

bool DatabaseInstaller::BuildTemplate(const std::string& name)
{
    progress_.UpdateProgress(false);
    // Failures here are not the caller's to report; the line only tells what was left.
    if (!target_.Create(name)) {
        progress_.Note("The template " + name + " was not built: the database exists or cannot be made.");
    } else if (!CreateSchema(name)) {
        target_.Discard(name);
        progress_.Note("The template " + name + " was not built: its tables could not be made.");
    }
    progress_.UpdateProgress(false);
    return true;
}

bool DatabaseInstaller::CreateSchema(const std::string& name)
{
    const std::optional<std::string> connectString = target_.ConnectString(name);
    if (!connectString)
        return false;
    // The entry's connection closes with the list, before the caller may take the database away.
    DATABASELIST list;
    DATABASELIST* entry = list.Add(name.c_str(), connectString->c_str(), true);
    // The database was made by this run, so whatever it holds came from the server's template
    // database, not from a user: it is replaced.
    return entry != nullptr && entry->pConnection && entry->CreateSchema(false, SchemaOverwrite::Replace);
}

void DatabaseInstaller::RegisterDataSource(const std::string& name)
{
    const std::optional<std::string> connectString = target_.ConnectString(name);
    DATABASELIST list(nullptr);
    {
        // What the list would refuse (a connect string too long for it) is not written.
        DATABASELIST probe;
        if (!connectString || probe.Add(name.c_str(), connectString->c_str(), false) == nullptr) {
            progress_.Note("The database " + name + " could not be listed in vaz.ini.");
            return;
        }
    }
    list.Load(false);
    bool listed = false;
    for (DATABASELIST* entry = list.pNext.get(); entry != nullptr && !listed; entry = entry->pNext.get()) {
        if (strcasecmp(entry->szDSN, name.c_str()) != 0)
            continue;
        std::strncpy(entry->szConnectString, connectString->c_str(), DATABASELIST::MaxConnectStringLength);
        entry->szConnectString[DATABASELIST::MaxConnectStringLength] = '\0';
        listed = true;
    }
    if (!listed)
        listed = list.Add(name.c_str(), connectString->c_str(), false) != nullptr;
    if (!listed || !list.Save())
        progress_.Note("The database " + name + " could not be listed in vaz.ini.");
}

void DatabaseInstaller::Tell(const char* text)
{
    platform::CurrentPrompter().MessageBox(text, Caption, MB_OK);
}
