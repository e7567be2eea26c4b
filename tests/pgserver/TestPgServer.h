#pragma once

// A PostgreSQL server for one test program: the log analyser's own cluster
// (TLogDatabaseCluster) made in a folder of its own (in the test's temporary
// folder, under /tmp when run as root) on a copy of the data that initdb makes
// once for the build, its server
// bound to the test program (it dies with it, so a crashed test leaves no
// server behind), listening on a free port of 127.0.0.1 and on a socket
// folder of its own, with the role "logdesk" owning the database "logdesk".
// It is stopped, and its folder removed, at the end.

#include "logdesk/data/LogDatabaseCluster.h"

#include <memory>
#include <string>

namespace pgserver {

class TestPgServer {
public:
    // The program's server, started on first use and stopped at its exit.
    static TestPgServer& Shared();

    TestPgServer();
    ~TestPgServer();
    TestPgServer(const TestPgServer&) = delete;
    TestPgServer& operator=(const TestPgServer&) = delete;

    static constexpr const char* Host = TLogDatabaseCluster::Host;
    static constexpr const char* Role = TLogDatabaseCluster::Role;
    static constexpr const char* Database = TLogDatabaseCluster::Database;
    int Port() const { return cluster_->Port(); }
    // The password of the role "logdesk", made for this server.
    const std::string& Password() const { return cluster_->Password(); }

    // Runs statements as the cluster's administrator over the socket folder;
    // throws std::runtime_error with the server's message on failure.
    void AdminExec(const std::string& sql, const std::string& database = Database) const
    {
        cluster_->AdminExec(sql, database);
    }

private:
    void RemoveFolder();

    TPath folder_;
    std::unique_ptr<TLogDatabaseCluster> cluster_;
};

} // namespace pgserver
