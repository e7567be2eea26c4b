#pragma once

// A PostgreSQL cluster of the log database in a folder of its own: made by
// initdb in "data" (aside, then renamed, so that a failed making leaves no
// half cluster), its server listening on a port of 127.0.0.1 (written into
// the cluster's settings when it is made) and on a socket in a folder of a
// short path that only the server's user may enter (the user's runtime
// folder, else a folder named for that user under the temporary folder), the
// role "logdesk" (password authentication over TCP) owning the database
// "logdesk". The role's password is generated when the cluster is made and
// kept in the file "password" that only the user may read. When run as root,
// initdb and the server run as the unprivileged user "postgres" (else
// "nobody"), who must be able to enter the folder's parents.

#include "commonlib/FileSystemName.h"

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
    static TPath UserFolder();

    // With pristineData, a new cluster's data are a copy of that folder,
    // which initdb makes (as for any cluster) the first time it is asked for,
    // one maker at a time: the servers of a test run share one initdb, and a
    // copy takes a fraction of its time.
    explicit TLogDatabaseCluster(TPath folder, TServerLife life = TServerLife::OfTheUser, TPath pristineData = {});
    // A server bound to the caller is stopped.
    ~TLogDatabaseCluster();
    TLogDatabaseCluster(const TLogDatabaseCluster&) = delete;
    TLogDatabaseCluster& operator=(const TLogDatabaseCluster&) = delete;

    // Makes the cluster when the folder holds none, starts its server when it
    // is down, and makes the role and the database when they are missing.
    // The socket folder is the one recorded in the cluster's settings when it
    // was made: a running server is reached through it, or over TCP with the
    // role's password from an environment that cannot reach it; another
    // folder is chosen (and recorded) only to start the server when the
    // recorded one cannot be made here.
    // Throws std::runtime_error naming what failed, with the server's words;
    // what the making needs is checked before it starts.
    void Ensure();
    // Whether the folder holds a cluster.
    bool Exists() const;
    // Stops the server (fast shutdown): a server of the user's is found from
    // the cluster's recorded settings, whichever run started it; a server
    // bound to the caller is the one this object started.
    void Stop();

    const TPath& Folder() const { return folder_; }
    int Port() const { return port_; }
    // The password of the role "logdesk".
    const std::string& Password() const { return password_; }

    // Runs statements as the cluster's administrator over the socket folder;
    // throws std::runtime_error with the server's message on failure.
    void AdminExec(const std::string& sql, const std::string& database = Database) const;

    // A port of 127.0.0.1 that nothing listens on at the moment.
    static int FreePort();

private:
    TPath DataFolder() const { return folder_ / "data"; }
    // The first folder of a short enough path among the runtime folder and
    // the temporary ones; empty when none is.
    TPath ChooseSocketFolder() const;
    // Makes the socket folder, its parent named for the server's user too
    // when it lies in a temporary folder (which must be that user's alone).
    void MakeSocketFolder() const;
    // Once the server is down: the empty socket folder.
    void RemoveSocketFolder() const;
    // Reachable through the socket folder.
    bool IsUp() const;
    // The port and the socket folder recorded in the cluster's settings.
    void ReadSettings();
    // The socket folder exists or can be made here, with a short enough path.
    bool UsableSocketFolder() const;
    // The server of the data folder runs, reachable or not.
    bool ServerRuns() const;
    // The role logs in over TCP with its password.
    bool RoleLogsIn() const;
    void Create();
    // The data of a new cluster in that folder: initdb's, or a copy of the pristine data.
    void MakeData(const TPath& dataFolder);
    void InitDb(const TPath& dataFolder) const;
    void EnsurePristineData() const;
    // When run as root: the first parent of the path that the server's user
    // cannot enter (empty when none); CheckParentsEnterable throws naming it.
    TPath ClosedParent(const TPath& path) const;
    void CheckParentsEnterable(const TPath& path) const;
    std::string ServerUserName() const;
    void Start();
    void StartOnce();
    void MakeRoleAndDatabase();
    // Runs a PostgreSQL program (or the program of that absolute path) to
    // its end (as the unprivileged user when root), its output into
    // "<program>.log"; false when it fails.
    bool Run(const std::string& program, const std::vector<std::string>& arguments) const;
    TPath LogOf(const std::string& program) const;
    // The port and the socket folder into the settings of the data folder (the cluster's by default).
    void SetPortSetting(int port, const TPath& dataFolder = {});

    TPath folder_;
    TPath socketFolder_;
    TServerLife life_;
    TPath pristineData_;
    std::string password_;
    int port_ = 0;
    int serverPid_ = -1;
    unsigned ownerUid_ = 0, ownerGid_ = 0;
    bool dropPrivileges_ = false;
};
