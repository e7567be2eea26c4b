#include "tests/pgserver/TestPgServer.h"
#include "logdesk/data/tests/PostgresProcesses.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// A test program that ends without its destructors (a crash) leaves no server
// behind: the server, run as an unprivileged user when the tests run as root,
// ends with the program however it ends.
TEST(TestPgServerTest, TheServerEndsWithAProgramThatCrashes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The same name in the child, which the threadsafe style starts as a program of its own.
    const std::string record = ::testing::TempDir() + "pgserver-crash-folder";
    EXPECT_EXIT(
        {
            pgserver::TestPgServer server;
            server.AdminExec("CREATE TABLE probe (folder text)");
            server.AdminExec("INSERT INTO probe SELECT current_setting('data_directory')");
            server.AdminExec("GRANT SELECT ON probe TO logdesk");
            std::ofstream(record) << Query(server.Port(), server.Password(), "SELECT folder FROM probe");
            _exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    std::ifstream in(record);
    std::string data;
    std::getline(in, data);
    std::filesystem::remove(record);
    ASSERT_FALSE(data.empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!PostgresServersIn(data).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(PostgresServersIn(data).empty()) << "the server of " << data << " runs on";
    std::error_code ignored; // the crashed program's folder, which it could not remove
    std::filesystem::remove_all(std::filesystem::path(data).parent_path(), ignored);
}
