#pragma once
// The databases of a PostgreSQL server, reached through its maintenance database "postgres" with
// the login of the user who runs the installer (peer authentication, or the password file libpq
// reads): no password is ever given here. Names are written into statements as quoted
// identifiers, so a database keeps exactly the name it was given.
#include <memory>
#include <string>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storesetup/InstallTarget.h"

class PostgresInstallTarget final : public InstallTarget {
public:
    // server: a host name or the folder of the server's socket; port 0 is the default port.
    PostgresInstallTarget(std::string server, std::string user, int port);
    ~PostgresInstallTarget() override;

    bool Connect() override;
    std::optional<std::vector<std::string>> DatabaseNames() override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Create(const std::string& name) override;
    void Discard(const std::string& name) override;
    std::optional<std::string> ConnectString(const std::string& name) const override;

    // "name" with every '"' doubled: an identifier that cannot end early.
    static std::string QuotedIdentifier(const std::string& name);

private:
    bool Execute(const std::string& statement);

    std::string server_;
    std::string user_;
    int port_;
    std::unique_ptr<DbConnection> maintenance_;
};
