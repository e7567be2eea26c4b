#pragma once

// A PostgreSQL cluster of the log database in a folder of its own: made by
// initdb in "data", its server listening on a socket in "sockets" and on a
// port of 127.0.0.1 (written into the cluster's settings when it is made),
// the role "logdesk" (password authentication over TCP) owning the database
// "logdesk". The role's password is generated when the cluster is made and
// kept in the file "password" that only the user may read. When run as root,
// initdb and the server run as the unprivileged user "postgres" (else
// "nobody"), who must be able to enter the folder's parents.

#include <string>
#include <vector>

class TLogDatabaseCluster {
public:
    static constexpr const char* Host = "127.0.0.1";
    static constexpr const char* Role = "logdesk";
    static constexpr const char* Database = "logdesk";

    // How the server's life relates to the caller's: a server of the user's
    // outlives the program that started it; one bound to the caller ends when
    // the caller ends however it ends (a crashed test leaves no server).
    enum class TServerLife { OfTheUser, BoundToCaller };

    // The cluster of the log analyser in the user's data folder.
    static std::string UserFolder();

    // With pristineData, a new cluster's data are a copy of that folder, which
    // initdb makes (as for any cluster) the first time it is asked for, one
    // maker at a time: the servers of a test run share one initdb, and a copy
    // takes a fraction of its time.
    explicit TLogDatabaseCluster(std::string folder, TServerLife life = TServerLife::OfTheUser,
                                 std::string pristineData = {});
    // A server bound to the caller is stopped.
    ~TLogDatabaseCluster();
    TLogDatabaseCluster(const TLogDatabaseCluster&) = delete;
    TLogDatabaseCluster& operator=(const TLogDatabaseCluster&) = delete;

    // Makes the cluster when the folder holds none, starts its server when it
    // is down, and makes the role and the database when they are missing.
    // Throws std::runtime_error naming what failed, with the server's words.
    void Ensure();
    // Stops the server (fast shutdown).
    void Stop();

    const std::string& Folder() const { return folder_; }
    int Port() const { return port_; }
    // The password of the role "logdesk".
    const std::string& Password() const { return password_; }

    // Runs statements as the cluster's administrator over the socket folder;
    // throws std::runtime_error with the server's message on failure.
    void AdminExec(const std::string& sql, const std::string& database = Database) const;

    // A port of 127.0.0.1 that nothing listens on at the moment.
    static int FreePort();

private:
    std::string DataFolder() const { return folder_ + "/data"; }
    std::string SocketFolder() const { return folder_ + "/sockets"; }
    bool IsUp() const;
    void Create();
    // The data of a new cluster: initdb's, or a copy of the pristine data.
    void MakeData();
    void InitDb(const std::string& dataFolder) const;
    void EnsurePristineData() const;
    // When run as root: the server's user must reach the path through every parent.
    void CheckParentsEnterable(const std::string& path) const;
    void Start();
    void StartOnce();
    void MakeRoleAndDatabase();
    // Runs a PostgreSQL program (or the program of that absolute path) to
    // its end (as the unprivileged user when root), its output into
    // "<program>.log"; false when it fails.
    bool Run(const std::string& program, const std::vector<std::string>& arguments) const;
    std::string LogOf(const std::string& program) const;
    void SetPortSetting(int port);

    std::string folder_;
    TServerLife life_;
    std::string pristineData_;
    std::string password_;
    int port_ = 0;
    int serverPid_ = -1;
    unsigned ownerUid_ = 0, ownerGid_ = 0;
    bool dropPrivileges_ = false;
};
