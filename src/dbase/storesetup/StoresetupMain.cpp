// storesetup: installs the suite's database. The arguments together are the database name (see
// DatabaseInstaller.h). Databases go to the system's database server when the system manager
// names one, else into SQLite files in the database folder of vaz.ini. Nobody needs to be at the
// screen: progress lines go to standard output, failures to the unattended prompter (standard
// error).
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "dbase/storesetup/DatabaseInstaller.h"
#include "dbase/storesetup/InstallProgress.h"
#include "dbase/storesetup/PostgresInstallTarget.h"
#include "dbase/storesetup/SqliteInstallTarget.h"
#include "platform/base/WindowsPath.h"
#include "system/sysmaster/SystemManager.h"

namespace {

std::string CommandLine(int argc, char** argv)
{
    std::string text;
    for (int index = 1; index < argc; ++index) {
        if (index > 1)
            text += ' ';
        text += argv[index];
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
    try {
        InstallProgress progress(std::cout);
        std::unique_ptr<InstallTarget> target = SystemTarget();
        DatabaseInstaller installer(*target, progress);
        installer.Run(CommandLine(argc, argv));
    } catch (const std::exception& error) {
        // As the window closed without a message; the reason is left for whoever reads the log.
        std::cerr << "storesetup ended by an unexpected error: " << error.what() << std::endl;
    }
    return 0;
}
