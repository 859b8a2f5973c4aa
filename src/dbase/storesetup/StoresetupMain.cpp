// storesetup: installs the suite's database. The arguments together are the database name (see
// DatabaseInstaller.h); "--help" shows the usage, and an argument starting with "-" is refused
// before anything is read or made. Databases go to the system's database server when the system manager
// names one, else into SQLite files in the database folder of vaz.ini. Nobody needs to be at the
// screen: progress lines go to standard output, failures to the unattended prompter (standard
// error).
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbase/storesetup/DatabaseInstaller.h"
#include "dbase/storesetup/InstallProgress.h"
#include "dbase/storesetup/PostgresInstallTarget.h"
#include "dbase/storesetup/SqliteInstallTarget.h"
#include "platform/base/ProgramArguments.h"
#include "platform/base/WindowsPath.h"
#include "system/sysmaster/SystemManager.h"

namespace {

const platform::ProgramUsage Usage{
    "storesetup",
    "[database name]",
    "Installs the suite's database and lists it in vaz.ini:\n"
    "  (no name) or VAZ   the main database \"VAZ\"; an existing one is kept under a backup name\n"
    "  USERTEMPLATE       a second copy named \"USERTEMPLATE\"; an existing one is left alone\n"
    "  any other name     a template database of that name, not listed\n"
    "Databases go to the system's database server when one is named, else into the database\n"
    "folder of vaz.ini.\n",
    "database name",
    {},
};

std::string CommandLine(const std::vector<std::string>& operands)
{
    std::string text;
    for (const std::string& operand : operands) {
        if (!text.empty())
            text += ' ';
        text += operand;
    }
    return text;
}

std::unique_ptr<InstallTarget> SystemTarget()
{
    CSystemManager system;
    system.InitINIFile();
    const std::string server = system.GetSQLServerName();
    if (!server.empty())
        return std::make_unique<PostgresInstallTarget>(server, "", 0);
    std::string folder;
    system.GetDbaseDirectory(folder);
    return std::make_unique<SqliteInstallTarget>(platform::LocalPath(folder));
}

} // namespace

int main(int argc, char** argv)
{
    platform::ArgumentCheck arguments;
    if (const std::optional<int> exitCode =
            platform::AnswerProgramArguments(Usage, argc, argv, std::cout, std::cerr, arguments))
        return *exitCode;
    try {
        InstallProgress progress(std::cout);
        std::unique_ptr<InstallTarget> target = SystemTarget();
        DatabaseInstaller installer(*target, progress);
        installer.Run(CommandLine(arguments.operands));
    } catch (const std::exception& error) {
        // As the window closed without a message; the reason is left for whoever reads the log.
        std::cerr << "storesetup ended by an unexpected error: " << error.what() << std::endl;
    }
    return 0;
}
