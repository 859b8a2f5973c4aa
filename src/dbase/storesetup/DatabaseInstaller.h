#pragma once
// The database installer's run: installs the suite's main database "VAZ" (an existing one is kept
// under a backup name), a second copy "USERTEMPLATE", or a database of any other name as a
// template, and lists the installed database in the database list of vaz.ini.
//
// The command line is the database name, compared without regard to case:
//   empty or "VAZ"   ordinary installation of "VAZ"
//   "USERTEMPLATE"   user-template installation, which never touches an existing one
//   anything else    template building: a database of that name, not listed
// A new database is made empty and given the main schema with its seed and version rows
// (DatabaseList.h); nothing that exists is ever replaced or dropped. (Tables that a new database
// brings along from the server's template database are made anew.)
//
// Failures are shown through the process's Prompter with an OK button; progress goes to
// InstallProgress. The outcome is not an exit status: the program ends the same either way.
#include <optional>
#include <string>
#include <string_view>

#include "dbase/storesetup/InstallProgress.h"
#include "dbase/storesetup/InstallTarget.h"

enum class InstallMode { Ordinary, UserTemplate, TemplateBuilding };

struct InstallRequest {
    InstallMode mode = InstallMode::Ordinary;
    std::string databaseName;
};

InstallRequest ParseInstallCommandLine(std::string_view commandLine);

class DatabaseInstaller {
public:
    static constexpr const char* MainDatabaseName = "VAZ";
    static constexpr const char* UserTemplateName = "USERTEMPLATE";
    static constexpr const char* Caption = "VAZ Database Installation Utility";
    static constexpr const char* CannotConnectText =
        "Could not connect to local server. Make sure SQL Server is installed on this machine.";
    static constexpr const char* CannotRenameText = "Could not rename database.";
    static constexpr const char* NotInstalledText = "Database not installed.";
    // How many backup names ("VAZBAK0" and on) are tried before the installation gives up.
    static constexpr int MaxBackupNumber = 9999;

    DatabaseInstaller(InstallTarget& target, InstallProgress& progress) : target_(target), progress_(progress) {}

    // The whole run for the command line, as the program does it.
    void Run(std::string_view commandLine) { Run(ParseInstallCommandLine(commandLine)); }
    void Run(const InstallRequest& request);

    // The installation alone; true when the database was installed (template building: also
    // when building failed, which it does not report).
    bool Install(const InstallRequest& request);

private:
    bool Connect();
    // The name as stored of the database called name (compared without regard to case): empty
    // when there is none, nothing when the names cannot be read.
    std::optional<std::string> StoredName(const std::string& name);
    // The first of name, nameBAK0, nameBAK1, ... that no database has; empty when none is.
    std::string FreeName(const std::string& name);
    bool RenameExisting(const std::string& stored, const std::string& newName);
    bool InstallFromSchema(const std::string& name);
    bool BuildTemplate(const std::string& name);
    // Gives a database that was just made the main schema.
    bool CreateSchema(const std::string& name);
    // Lists the database under its name in vaz.ini, replacing the connect string of an entry of
    // that name.
    void RegisterDataSource(const std::string& name);
    void Tell(const char* text);

    InstallTarget& target_;
    InstallProgress& progress_;
    bool connected_ = false;
};
