#include "tests/pgserver/TestPgServer.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace pgserver {

namespace {

constexpr const char* kAdministrator = "tavrik_admin";
constexpr int kStartAttempts = 5;
constexpr auto kReadyWithin = std::chrono::seconds(30);
constexpr auto kStopWithin = std::chrono::seconds(10);

std::string BinDir()
{
    return TAVRIK_PG_BINDIR;
}

std::string RandomHex(size_t bytes)
{
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
        const int c = random.get();
        if (!random)
            throw std::runtime_error("pgserver: /dev/urandom cannot be read");
        static const char digits[] = "0123456789abcdef";
        hex += digits[(c >> 4) & 15];
        hex += digits[c & 15];
    }
    return hex;
}

} // namespace

int TestPgServer::FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "pgserver: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const int error = errno;
        close(fd);
        throw std::system_error(error, std::generic_category(), "pgserver: no free port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointers of an argument vector for execv; the words outlive it.
struct TArgv {
    explicit TArgv(const std::vector<std::string>& words)
    {
        for (const auto& word : words)
            pointers.push_back(const_cast<char*>(word.c_str()));
        pointers.push_back(nullptr);
    }
    std::vector<char*> pointers;
};

} // namespace

TestPgServer& TestPgServer::Shared()
{
    static TestPgServer server;
    return server;
}

TestPgServer::TestPgServer()
{
    try {
        Start();
    } catch (...) {
        Stop();
        throw;
    }
}

TestPgServer::~TestPgServer()
{
    Stop();
}

// In the child of a fork (only calls that are safe there): the output goes
// to the log, the program runs as the cluster's owner when asked.
[[noreturn]] static void ExecInChild(const TArgv& argv, const std::string& log, bool drop, unsigned uid,
                                     unsigned gid)
{
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
        _exit(126);
    execv(argv.pointers[0], argv.pointers.data());
    _exit(127);
}

bool TestPgServer::Run(const std::string& program, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> words{program.find('/') == std::string::npos ? BinDir() + "/" + program : program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const TArgv argv(words);
    const std::string log = folder_ + "/" + std::filesystem::path(program).filename().string() + ".log";
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ExecInChild(argv, log, dropPrivileges_, ownerUid_, ownerGid_);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string TestPgServer::Cluster() const
{
    const std::string cluster = std::string(TAVRIK_PG_CLUSTER) + "-" + std::to_string(dropPrivileges_ ? ownerUid_ : geteuid());
    if (std::filesystem::exists(cluster))
        return cluster;
    // One program makes it while the others wait.
    std::filesystem::create_directories(std::filesystem::path(cluster).parent_path());
    const std::string lockPath = cluster + ".lock";
    struct TLock {
        int fd;
        ~TLock()
        {
            if (fd >= 0)
                close(fd);
        }
    } lock{open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)};
    if (lock.fd < 0 || flock(lock.fd, LOCK_EX) != 0)
        throw std::system_error(errno, std::generic_category(), "pgserver: lock " + lockPath);
    if (std::filesystem::exists(cluster))
        return cluster;
    const std::string made = cluster + ".new";
    std::filesystem::remove_all(made);
    if (mkdir(made.c_str(), 0700) != 0 || (dropPrivileges_ && chown(made.c_str(), ownerUid_, ownerGid_) != 0))
        throw std::system_error(errno, std::generic_category(), "pgserver: " + made);
    if (!Run("initdb", {"-D", made, "-U", kAdministrator, "-E", "UTF8", "--locale=C", "--no-sync",
                        "--auth-local=trust", "--auth-host=scram-sha-256", "--no-instructions"}))
        throw std::runtime_error("pgserver: initdb failed:\n" + ReadFile(folder_ + "/initdb.log"));
    if (rename(made.c_str(), cluster.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "pgserver: rename " + made);
    return cluster;
}

void TestPgServer::Start()
{
    std::string pattern = "/tmp/pgserver-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "pgserver: mkdtemp");
    folder_ = pattern;
    dropPrivileges_ = geteuid() == 0;
    if (dropPrivileges_) {
        const passwd* owner = getpwnam("postgres");
        if (!owner)
            owner = getpwnam("nobody");
        if (!owner)
            throw std::runtime_error("pgserver: no unprivileged user to run the server as");
        ownerUid_ = owner->pw_uid;
        ownerGid_ = owner->pw_gid;
        if (chown(folder_.c_str(), ownerUid_, ownerGid_) != 0)
            throw std::system_error(errno, std::generic_category(), "pgserver: chown " + folder_);
    }
    password_ = RandomHex(16);

    const std::string data = folder_ + "/data";
    if (!Run("/bin/cp", {"-a", Cluster(), data}))
        throw std::runtime_error("pgserver: the database cluster cannot be copied:\n" + ReadFile(folder_ + "/cp.log"));
    const std::string sockets = folder_ + "/sockets";
    if (mkdir(sockets.c_str(), 0700) != 0
        || (dropPrivileges_ && chown(sockets.c_str(), ownerUid_, ownerGid_) != 0))
        throw std::system_error(errno, std::generic_category(), "pgserver: " + sockets);

    int exitStatus = 0;
    for (int attempt = 0; attempt < kStartAttempts && serverPid_ < 0; ++attempt) {
        port_ = FreePort();
        const std::string portText = std::to_string(port_);
        const std::vector<std::string> words{BinDir() + "/postgres", "-D", data, "-p", portText, "-k", sockets,
                          "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off",
                          "-c", "full_page_writes=off", "-c", "synchronous_commit=off",
                          "-c", "max_connections=20", "-c", "shared_buffers=16MB"};
        const TArgv argv(words);
        const std::string log = folder_ + "/server.log";
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0)
            throw std::system_error(errno, std::generic_category(), "pgserver: fork");
        if (pid == 0) {
            // The server shuts down at once when the test program ends, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGQUIT);
            if (getppid() != parent)
                _exit(1);
            ExecInChild(argv, log, dropPrivileges_, ownerUid_, ownerGid_);
        }
        const char* keywords[] = {"host", "port", "dbname", "user", nullptr};
        const char* values[] = {sockets.c_str(), portText.c_str(), "postgres", kAdministrator, nullptr};
        const auto deadline = std::chrono::steady_clock::now() + kReadyWithin;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &exitStatus, WNOHANG) == pid)
                break; // ended: most likely the port was taken meanwhile; try another one
            if (PQpingParams(keywords, values, 0) == PQPING_OK) {
                serverPid_ = pid;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (serverPid_ < 0 && kill(pid, 0) == 0) {
            kill(pid, SIGQUIT);
            waitpid(pid, nullptr, 0);
            throw std::runtime_error("pgserver: the server did not start:\n" + ReadFile(log));
        }
    }
    if (serverPid_ < 0)
        throw std::runtime_error("pgserver: the server did not start (status " + std::to_string(exitStatus)
                                 + "):\n" + ReadFile(folder_ + "/server.log"));

    std::unique_ptr<char, decltype(&PQfreemem)> quoted(nullptr, PQfreemem);
    {
        const char* keywords[] = {"host", "port", "dbname", "user", nullptr};
        const std::string portText = std::to_string(port_);
        const char* values[] = {sockets.c_str(), portText.c_str(), "postgres", kAdministrator, nullptr};
        PGconn* admin = PQconnectdbParams(keywords, values, 0);
        quoted.reset(PQescapeLiteral(admin, password_.data(), password_.size()));
        PQfinish(admin);
    }
    AdminExec(std::string("CREATE ROLE ") + Role + " LOGIN PASSWORD " + quoted.get(), "postgres");
    AdminExec(std::string("CREATE DATABASE ") + Database + " OWNER " + Role, "postgres");
}

void TestPgServer::AdminExec(const std::string& sql, const std::string& database) const
{
    const std::string sockets = folder_ + "/sockets";
    const std::string portText = std::to_string(port_);
    const char* keywords[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {sockets.c_str(), portText.c_str(), database.c_str(), kAdministrator, nullptr};
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdbParams(keywords, values, 0), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("pgserver: ") + PQerrorMessage(conn.get()));
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("pgserver: ") + PQerrorMessage(conn.get()));
}

void TestPgServer::Stop()
{
    if (serverPid_ > 0) {
        kill(serverPid_, SIGINT); // fast shutdown: clients are disconnected
        const auto deadline = std::chrono::steady_clock::now() + kStopWithin;
        int status = 0;
        while (waitpid(serverPid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(serverPid_, SIGKILL);
                waitpid(serverPid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        serverPid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        if (error)
            std::fprintf(stderr, "pgserver: %s cannot be removed: %s\n", folder_.c_str(), error.message().c_str());
    }
}

} // namespace pgserver
