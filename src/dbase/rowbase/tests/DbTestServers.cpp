#include "DbTestServers.h"

#include <cstdlib>

#include <unistd.h>

#include "dbase/rowbase/ConnectString.h"
#include "platform/base/Roots.h"

namespace dbtest {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string SqliteConnectString(const std::string& name)
{
    return ConnectString::ForSqlite((platform::WritableRoot() / name).string())->Text();
}

std::optional<std::string> PostgresConnectString()
{
    const std::string socket = Environment("VAZ_TEST_PG_SOCKET_DIR");
    const std::string database = Environment("VAZ_TEST_PG_DATABASE");
    if (socket.empty() || database.empty())
        return std::nullopt;
    const std::string port = Environment("VAZ_TEST_PG_PORT");
    auto text = ConnectString::ForPostgresql(socket, database, Environment("VAZ_TEST_PG_USER"),
                                             port.empty() ? 0 : std::atoi(port.c_str()));
    if (!text)
        return std::nullopt;
    return text->Text();
}

std::string UniqueName(const std::string& stem)
{
    return stem + "_" + std::to_string(getpid());
}

std::string EngineName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

} // namespace dbtest
