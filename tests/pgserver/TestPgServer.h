#pragma once

// A PostgreSQL server for one test program: a copy of its own, in a folder
// under /tmp, of the database cluster that initdb makes once for the build
// (every case of a test program is a process of its own, and initdb takes
// most of a short case's time), listening on a free port of
// 127.0.0.1 and on a socket folder of its own, with the role "logdesk"
// (password authentication over TCP) owning the database "logdesk". When the
// tests run as root, initdb and the server run as an unprivileged user. The
// server is a child of the test program that dies with it, so a crashed test
// leaves no server behind; it is stopped, and its folder removed, at the end.

#include <string>
#include <vector>

namespace pgserver {

class TestPgServer {
public:
    // The program's server, started on first use and stopped at its exit.
    static TestPgServer& Shared();

    TestPgServer();
    ~TestPgServer();
    TestPgServer(const TestPgServer&) = delete;
    TestPgServer& operator=(const TestPgServer&) = delete;

    static constexpr const char* Host = "127.0.0.1";
    static constexpr const char* Role = "logdesk";
    static constexpr const char* Database = "logdesk";
    int Port() const { return port_; }
    // The password of the role "logdesk", made for this server.
    const std::string& Password() const { return password_; }

    // A port of 127.0.0.1 that nothing listens on at the moment.
    static int FreePort();

    // Runs statements as the cluster's administrator over the socket folder;
    // throws std::runtime_error with the server's message on failure.
    void AdminExec(const std::string& sql, const std::string& database = Database) const;

private:
    void Start();
    void Stop();
    // The build's cluster, made on first use; a server starts on a copy.
    std::string Cluster() const;
    // Runs a PostgreSQL program to its end (as the unprivileged user when
    // root); false when it fails.
    bool Run(const std::string& program, const std::vector<std::string>& arguments) const;

    std::string folder_;
    std::string password_;
    int port_ = 0;
    int serverPid_ = -1;
    unsigned ownerUid_ = 0, ownerGid_ = 0;
    bool dropPrivileges_ = false;
};

} // namespace pgserver
