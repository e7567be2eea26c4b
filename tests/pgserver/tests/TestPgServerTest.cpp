#include "tests/pgserver/TestPgServer.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

std::string Query(int port, const std::string& password, const char* sql)
{
    const std::string portText = std::to_string(port);
    const char* keywords[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {pgserver::TestPgServer::Host, portText.c_str(), "logdesk", "logdesk",
                            password.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 0);
    std::string answer;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* result = PQexec(conn, sql);
        if (PQresultStatus(result) == PGRES_TUPLES_OK)
            answer = PQgetvalue(result, 0, 0);
        PQclear(result);
    }
    PQfinish(conn);
    return answer;
}

} // namespace

TEST(TestPgServerTest, ServesTheLogdeskRoleAsAnUnprivilegedUserAndLeavesNothingBehind)
{
    int port = 0;
    std::string folder;
    {
        pgserver::TestPgServer server;
        port = server.Port();
        EXPECT_EQ(Query(port, server.Password(), "SELECT current_user || '@' || current_database()"),
                  "logdesk@logdesk");
        EXPECT_EQ(Query(port, server.Password() + "x", "SELECT 1"), ""); // passwords are checked
        server.AdminExec("CREATE TABLE probe (folder text)");
        server.AdminExec("INSERT INTO probe SELECT current_setting('data_directory')");
        server.AdminExec("GRANT SELECT ON probe TO logdesk");
        folder = Query(port, server.Password(), "SELECT folder FROM probe");
        ASSERT_FALSE(folder.empty());
        struct stat data{};
        ASSERT_EQ(stat(folder.c_str(), &data), 0);
        if (geteuid() == 0) {
            EXPECT_NE(data.st_uid, 0u);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path()));
    pgserver::TestPgServer second; // a new one starts at once on another folder
    EXPECT_NE(second.Port(), 0);
}
