/*
 * Makes, starts, finds again and stops a private PostgreSQL server whose data, password and
 * program logs lie in one folder. Ensure leads the way: it makes the data when there is none,
 * reads password and settings back, uses a server that already runs, and otherwise starts one and
 * adds the role and its database. The port and socket folder are shared state that must agree in
 * three places: the object's fields, the settings file and the running server. The programs run in
 * forked children, as an unprivileged user when the caller is root. Depending on the life chosen,
 * the server outlives the object or ends with it.
 */
#include "logdesk/data/LogDatabaseCluster.h"

#include "commonlib/AnsiText.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "logdesk/data/PrivateFile.h"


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
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

constexpr const char* kAdministrator = "tavrik_admin";
// Kept apart from postgresql.conf, which only includes it, so that a change of port or socket
// folder can rewrite the file whole.
constexpr const char* kSettingsFile = "logdesk.conf";
constexpr int kStartAttempts = 5;
constexpr auto kReadyWithin = std::chrono::seconds(30);
constexpr auto kStopWithin = std::chrono::seconds(10);

std::string BinDir()
{
    return TAVRIK_PG_BINDIR;
}

std::runtime_error Failure(const std::string& text)
{
    return std::runtime_error("The log database server: " + text);
}

// Two digits for each byte, the high half first: the byte 0xA7 gives "a7", so RandomHex(16) gives
// 32 characters.
std::string RandomHex(size_t bytes)
{
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
        const int c = random.get();
        if (!random)
            throw Failure("/dev/urandom cannot be read");
        static const char digits[] = "0123456789abcdef";
        hex += digits[(c >> 4) & 15];
        hex += digits[c & 15];
    }
    return hex;
}

// Gives an empty string when the file cannot be opened, so a caller to whom that matters checks
// for it, as Ensure does for the password.
std::string ReadFile(const TPath& path)
{
    std::ifstream in(path.Bytes());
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
        // execv finds the end of the arguments by this null pointer.
        pointers.push_back(nullptr);
    }
    std::vector<char*> pointers;
};

// In the child of a fork (only calls that are safe there): the output goes
// to the log, the program runs as the cluster's owner when asked; bound to
// the process boundTo (none: 0), it ends at once when that process ends.
[[noreturn]] void ExecInChild(const TArgv& argv, const TPath& log, bool drop, unsigned uid, unsigned gid,
                              pid_t boundTo = 0)
{
    // Opened before the change of user, while the caller's rights still apply; the descriptor
    // stays usable afterwards. O_APPEND keeps the output of earlier runs in the log.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. A failure at any of the three ends the child, so the program never runs with rights
    // left over.
    if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
        _exit(126);
    // Set after the change of user, which clears it.
    if (boundTo != 0 && (prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || getppid() != boundTo))
        _exit(1);
    execv(argv.pointers[0], argv.pointers.data());
    _exit(127);
}

// A single-quoted value of the server's settings file.
std::string SettingValue(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The text of a single-quoted value of the server's settings file.
std::string SettingText(const std::string& value)
{
    if (value.size() < 2 || value.front() != '\'' || value.back() != '\'')
        return {};
    std::string text;
    // Runs between the outer quotes. At the first quote of a doubled pair one quote is copied and
    // the second skipped, so 'a''b' gives a'b. Text without outer quotes gives an empty string.
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        text += value[i];
        if (value[i] == '\'' && value[i + 1] == '\'')
            ++i;
    }
    return text;
}

void MakeFolder(const TPath& path, bool drop, unsigned uid, unsigned gid)
{
    // A folder that is already there is accepted and keeps its mode, but is still given to the
    // server's user below when running as root.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw Failure(PathToAnsi(path) + " cannot be made: " + SystemErrorText(errno));
    if (drop && chown(path.c_str(), uid, gid) != 0)
        throw Failure(PathToAnsi(path) + " cannot be given to the server's user: " + SystemErrorText(errno));
}

// An exclusive lock of a file, taken when the other holders let go of it and
// given back with the object.
class TWaitingLock {
public:
    explicit TWaitingLock(const TPath& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ >= 0 && flock(fd_, LOCK_EX) == 0)
            return;
        // The error number is saved first because close may change it. The descriptor is closed
        // here since the destructor does not run for an object whose constructor throws.
        const int error = errno;
        if (fd_ >= 0)
            close(fd_);
        throw Failure(PathToAnsi(path) + " cannot be locked: " + SystemErrorText(error));
    }
    ~TWaitingLock() { close(fd_); }
    TWaitingLock(const TWaitingLock&) = delete;
    TWaitingLock& operator=(const TWaitingLock&) = delete;

private:
    int fd_;
};

// The longest socket folder: the server's socket "/.s.PGSQL.<port>" must fit
// in a local socket address.
constexpr size_t kSocketFolderMax = sizeof(sockaddr_un::sun_path) - sizeof("/.s.PGSQL.65535");

// A short name of a folder's path, the same at every run.
std::string PathTag(const TPath& path)
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char c : path.Bytes())
        hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    // The first 12 of the 16 hexadecimal digits, to spare room in the short socket path.
    return std::string(text, 12);
}

// An unset, empty or relative variable counts as not given, so the result is either an absolute
// path or empty.
TPath AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? TPath(value) : TPath();
}

} // namespace

TPath TLogDatabaseCluster::UserFolder()
{
    return GetUserAppDataPath("logdesk") / "Database";
}

int TLogDatabaseCluster::FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "The log database server: socket");
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // getsockname then tells which. The port is free again on return, so nothing reserves it until
    // the server binds it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const int error = errno;
        close(fd);
        throw std::system_error(error, std::generic_category(), "The log database server: no free port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

TLogDatabaseCluster::TLogDatabaseCluster(TPath folder, TServerLife life, TPath pristineData)
    : folder_(std::move(folder))
    , life_(life)
    , pristineData_(std::move(pristineData))
{
    // PostgreSQL refuses to run as root, so root hands the cluster to "postgres" or, failing that,
    // "nobody". Any other caller owns it directly.
    dropPrivileges_ = geteuid() == 0;
    if (dropPrivileges_) {
        const passwd* owner = getpwnam("postgres");
        if (!owner)
            owner = getpwnam("nobody");
        if (!owner)
            throw Failure("there is no unprivileged user to run it as");
        ownerUid_ = owner->pw_uid;
        ownerGid_ = owner->pw_gid;
    } else {
        ownerUid_ = geteuid();
        ownerGid_ = getegid();
    }
    // May stay empty when no candidate fits. That is no error yet, since ReadSettings can replace
    // it with the recorded folder; MakeSocketFolder throws if it is still empty when needed.
    socketFolder_ = ChooseSocketFolder();
}

std::string TLogDatabaseCluster::ServerUserName() const
{
    const passwd* user = getpwuid(ownerUid_);
    return user ? user->pw_name : std::to_string(ownerUid_);
}

TPath TLogDatabaseCluster::ChooseSocketFolder() const
{
    // The tag of the cluster's folder keeps clusters of one user apart and lets a later run arrive
    // at the same name. For the user postgres the last candidate is /tmp/tavrik-postgres/logdesk-
    // and 12 digits, 41 characters in all.
    const std::string name = "logdesk-" + PathTag(folder_);
    std::vector<TPath> candidates;
    // The runtime folder is the user's own; the server's user when root cannot enter root's.
    if (const TPath runtime = AbsoluteVariable("XDG_RUNTIME_DIR"); !runtime.empty() && !dropPrivileges_)
        candidates.push_back(runtime / ("tavrik-" + name));
    for (const TPath& temporary : {AbsoluteVariable("TMPDIR"), TPath("/tmp")})
        if (!temporary.empty())
            candidates.push_back(temporary / ("tavrik-" + ServerUserName()) / name);
    // The first candidate that is short enough and lies in folders the server's user can enter
    // wins, so the order of the list is the order of preference.
    for (const TPath& candidate : candidates)
        if (candidate.Bytes().size() <= kSocketFolderMax && ClosedParent(candidate).empty())
            return candidate;
    return {};
}

void TLogDatabaseCluster::MakeSocketFolder() const
{
    if (socketFolder_.empty())
        throw Failure("no folder for its socket has a short enough path (at most " + std::to_string(kSocketFolderMax)
                      + " characters) that its user " + ServerUserName() + " can enter: set TMPDIR to a short one");
    const std::filesystem::path parentName = std::filesystem::path(socketFolder_.Bytes()).parent_path();
    const TPath parent(parentName.string());
    // Only the candidates under a temporary folder have such a parent. The runtime folder belongs
    // to the session and is used as found.
    if (parentName.filename().string().rfind("tavrik-", 0) == 0) {
        // A folder of the temporary folder: the server's user's alone, never another's left there.
        if (mkdir(parent.c_str(), 0700) == 0 && dropPrivileges_ && chown(parent.c_str(), ownerUid_, ownerGid_) != 0)
            throw Failure(PathToAnsi(parent) + " cannot be given to the server's user: " + SystemErrorText(errno));
        struct stat info {};
        // lstat does not follow a symbolic link, so a link put in this place is refused as not
        // being a folder. The mask 077 refuses every right of the group and of others: 0700
        // passes, 0750 does not.
        if (lstat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ownerUid_
            || (info.st_mode & 077) != 0)
            throw Failure(PathToAnsi(parent) + " is not a folder of the user " + ServerUserName()
                          + " alone: remove it, or set TMPDIR to another folder");
    }
    MakeFolder(socketFolder_, dropPrivileges_, ownerUid_, ownerGid_);
}

// Create gives the data folder its name only when it is whole, so this file being there also means
// that the making was finished.
bool TLogDatabaseCluster::Exists() const
{
    return std::filesystem::exists((DataFolder() / "PG_VERSION").Bytes());
}

TLogDatabaseCluster::~TLogDatabaseCluster()
{
    if (life_ == TServerLife::BoundToCaller)
        Stop();
}

// Only the last part of the program's path counts: "/bin/cp" logs to cp.log and "pg_ctl" to
// pg_ctl.log, both in the cluster's folder.
TPath TLogDatabaseCluster::LogOf(const std::string& program) const
{
    return folder_ / (std::filesystem::path(program).filename().string() + ".log");
}

// Waits for the program and gives true only for a normal exit with 0. A failed fork, a signal and
// the child's own exits 126 and 127 all give false; callers take the details from the program's
// log.
bool TLogDatabaseCluster::Run(const std::string& program, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> words{program.front() == '/' ? program : BinDir() + "/" + program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Made before the fork, so the child need not allocate memory. It points into words, which
    // must stay unchanged until the exec.
    const TArgv argv(words);
    const TPath log = LogOf(program);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
        ExecInChild(argv, log, dropPrivileges_, ownerUid_, ownerGid_);
    int status = 0;
    // A signal to the caller can interrupt the wait; it is repeated, so the child is still
    // collected.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TLogDatabaseCluster::Ensure()
{
    if (!Exists())
        Create();
    password_ = ReadFile(folder_ / "password");
    if (password_.empty())
        throw Failure("the password of the role \"logdesk\" cannot be read from " + PathToAnsi(folder_ / "password"));
    // Replaces the constructor's choice of socket folder with the recorded one, since a server
    // that already runs listens there. It must come before IsUp, which uses the port and folder
    // read here.
    ReadSettings();
    if (IsUp()) {
        // Done for a running server too: an earlier run may have ended between the start and the
        // making of the role or database.
        MakeRoleAndDatabase();
        return;
    }
    // A running server whose socket this environment cannot reach (another
    // runtime folder, or none) is reached over TCP with the role's password.
    if (RoleLogsIn())
        return;
    // Keeps a second server from being started on data that is in use.
    if (ServerRuns())
        throw Failure("it runs, but can be reached neither through its socket folder " + PathToAnsi(socketFolder_)
                      + " nor over TCP on port " + std::to_string(port_) + " as the role \"logdesk\"");
    // Down: it starts in its recorded socket folder, unless that folder
    // cannot be made here (gone with the session that held it).
    const TPath recorded = socketFolder_;
    if (!UsableSocketFolder()) {
        socketFolder_ = ChooseSocketFolder();
        MakeSocketFolder();
    }
    if (socketFolder_ != recorded)
        SetPortSetting(port_);
    Start();
    MakeRoleAndDatabase();
}

// Understands the lines just as SetPortSetting writes them, so the two must change together. "port
// = 5433" sets port_ to 5433; an unreadable number sets 0 and throws at the end. Without a socket
// line the current folder stays.
void TLogDatabaseCluster::ReadSettings()
{
    std::istringstream settings(ReadFile(DataFolder() / kSettingsFile));
    constexpr std::string_view portKey = "port = ", socketKey = "unix_socket_directories = ";
    for (std::string line; std::getline(settings, line);) {
        if (line.rfind(portKey, 0) == 0) {
            const std::string_view value = std::string_view(line).substr(portKey.size());
            if (std::from_chars(value.data(), value.data() + value.size(), port_).ec != std::errc())
                port_ = 0;
        } else if (line.rfind(socketKey, 0) == 0) {
            socketFolder_ = TPath(SettingText(line.substr(socketKey.size())));
        }
    }
    if (port_ <= 0)
        throw Failure("no port is set in " + PathToAnsi(DataFolder() / kSettingsFile));
}

// Not a mere question: a folder that passes the checks is also made if it is missing. A failure to
// make it is turned into false, so that Ensure can choose another.
bool TLogDatabaseCluster::UsableSocketFolder() const
{
    if (socketFolder_.empty() || socketFolder_.Bytes().size() > kSocketFolderMax || !ClosedParent(socketFolder_).empty())
        return false;
    try {
        MakeSocketFolder();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool TLogDatabaseCluster::ServerRuns() const
{
    // A server that crashed leaves postmaster.pid behind, so the file alone proves nothing and
    // pg_ctl checks the process. Without the file there is no need to run pg_ctl.
    return std::filesystem::exists((DataFolder() / "postmaster.pid").Bytes())
           && Run("pg_ctl", {"status", "-D", DataFolder().Bytes()});
}

bool TLogDatabaseCluster::RoleLogsIn() const
{
    const std::string portText = std::to_string(port_);
    // libpq reads the two arrays in parallel up to the null keyword, so they must keep the same
    // order and length.
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
    const char* values[] = {Host, portText.c_str(), Database, Role, password_.c_str(), "10", nullptr};
    const std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdbParams(keywords, values, 0), PQfinish);
    return PQstatus(conn.get()) == CONNECTION_OK;
}

void TLogDatabaseCluster::Create()
{
    // Everything the making needs is checked before initdb runs.
    std::filesystem::create_directories(folder_.Bytes());
    CheckParentsEnterable(folder_);
    MakeFolder(folder_, dropPrivileges_, ownerUid_, ownerGid_);
    MakeSocketFolder();
    // Written before the data gets its final name, so data that Exists accepts has a password
    // beside it. Making again may replace it, because the role is created only later, from the
    // file's current text.
    if (!WritePrivateFile(folder_ / "password", RandomHex(16)))
        throw Failure("the password of the role \"logdesk\" cannot be written into " + PathToAnsi(folder_));
    // Made aside and renamed once whole: a making that failed halfway is made again.
    const TPath made = DataFolder().WithSuffix(".new");
    std::filesystem::remove_all(made.Bytes());
    MakeData(made);
    // The administrator logs in over the socket, whose folder only the
    // cluster's owner may enter; over loopback only the role, by password.
    std::ofstream hba((made / "pg_hba.conf").Bytes(), std::ios::trunc);
    hba << "local all " << kAdministrator << " trust\n"
        << "host all " << Role << " 127.0.0.1/32 scram-sha-256\n";
    hba.close();
    std::ofstream conf((made / "postgresql.conf").Bytes(), std::ios::app);
    // Appended at the end because the last value of a setting wins. The relative name is looked up
    // beside postgresql.conf, so it still holds after the folder is renamed.
    conf << "include '" << kSettingsFile << "'\n";
    conf.close();
    SetPortSetting(FreePort(), made);
    if (!hba || !conf || !std::filesystem::exists((made / kSettingsFile).Bytes()))
        throw Failure("the settings cannot be written into " + PathToAnsi(made));
    // A leftover without PG_VERSION may be here, and rename does not replace a folder that has
    // something in it.
    std::filesystem::remove_all(DataFolder().Bytes());
    if (rename(made.c_str(), DataFolder().c_str()) != 0)
        throw Failure(PathToAnsi(made) + " cannot be renamed: " + SystemErrorText(errno));
}

// Gives the nearest folder above the path that the server's user cannot enter, or an empty path.
// With /root at mode 0700, the path /root/db gives /root. Folders that cannot be examined, such as
// ones not made yet, are passed over.
TPath TLogDatabaseCluster::ClosedParent(const TPath& path) const
{
    if (!dropPrivileges_)
        return {};
    for (std::filesystem::path parent = std::filesystem::path(path.Bytes()).parent_path();
         parent != parent.root_path() && !parent.empty(); parent = parent.parent_path()) {
        struct stat info {};
        if (stat(parent.c_str(), &info) == 0 && info.st_uid != ownerUid_ && !(info.st_mode & S_IXOTH)
            && !(info.st_gid == ownerGid_ && (info.st_mode & S_IXGRP)))
            return TPath(parent.string());
    }
    return {};
}

void TLogDatabaseCluster::CheckParentsEnterable(const TPath& path) const
{
    if (const TPath closed = ClosedParent(path); !closed.empty())
        throw Failure("it runs as the user " + ServerUserName() + ", who cannot enter " + PathToAnsi(closed)
                      + "; let that user enter it (chmod o+x) or start the program as another user");
}

void TLogDatabaseCluster::InitDb(const TPath& dataFolder) const
{
    if (!Run("initdb", {"-D", dataFolder.Bytes(), "-U", kAdministrator, "-E", "UTF8", "--locale=C", "--no-sync",
                        "--auth-local=trust", "--auth-host=scram-sha-256", "--no-instructions"}))
        throw Failure("initdb failed:\n" + ReadFile(LogOf("initdb")));
}

void TLogDatabaseCluster::MakeData(const TPath& dataFolder)
{
    if (pristineData_.empty()) {
        InitDb(dataFolder);
        return;
    }
    EnsurePristineData();
    // With -a the copy keeps modes and times. The target must not exist, or cp would put the copy
    // inside it; Create removes it beforehand.
    if (!Run("/bin/cp", {"-a", pristineData_.Bytes(), dataFolder.Bytes()}))
        throw Failure("the data of " + PathToAnsi(pristineData_) + " cannot be copied:\n" + ReadFile(LogOf("cp")));
}

void TLogDatabaseCluster::EnsurePristineData() const
{
    const TPath version = pristineData_ / "PG_VERSION";
    if (std::filesystem::exists(version.Bytes()))
        return;
    // One process makes it while the others wait.
    std::filesystem::create_directories(std::filesystem::path(pristineData_.Bytes()).parent_path());
    CheckParentsEnterable(pristineData_);
    // Held to the end of the function, so the rename is done before a waiting process looks.
    const TWaitingLock lock(pristineData_.WithSuffix(".lock"));
    // Asked again because another process may have finished the data while this one waited for the
    // lock.
    if (std::filesystem::exists(version.Bytes()))
        return;
    // Made aside and renamed, so that a maker that fails halfway leaves nothing to copy.
    const TPath made = pristineData_.WithSuffix(".new");
    std::filesystem::remove_all(made.Bytes());
    std::filesystem::remove_all(pristineData_.Bytes());
    // Made here rather than by initdb, which may run as a user without the right to write in the
    // parent folder. initdb accepts an existing folder if it is empty.
    MakeFolder(made, dropPrivileges_, ownerUid_, ownerGid_);
    InitDb(made);
    if (rename(made.c_str(), pristineData_.c_str()) != 0)
        throw Failure(PathToAnsi(made) + " cannot be renamed: " + SystemErrorText(errno));
}

// Writes the whole file and then takes over the port, leaving a running server as it is: the
// values count from its next start. An empty dataFolder means the cluster's own; Create passes the
// folder still being made.
void TLogDatabaseCluster::SetPortSetting(int port, const TPath& dataFolder)
{
    const TPath file = (dataFolder.empty() ? DataFolder() : dataFolder) / kSettingsFile;
    std::ofstream settings(file.Bytes(), std::ios::trunc);
    settings << "listen_addresses = '" << Host << "'\n"
             << "port = " << port << "\n"
             << "unix_socket_directories = " << SettingValue(socketFolder_.Bytes()) << "\n"
             << "unix_socket_permissions = 0700\n";
    if (dropPrivileges_)
        chown(file.c_str(), ownerUid_, ownerGid_);
    port_ = port;
}

bool TLogDatabaseCluster::IsUp() const
{
    // An empty host would make libpq try its default place, where a different server might answer.
    if (socketFolder_.empty())
        return false;
    const std::string portText = std::to_string(port_);
    const std::string& sockets = socketFolder_.Bytes();
    const char* keywords[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {sockets.c_str(), portText.c_str(), "postgres", kAdministrator, nullptr};
    // Only a server that accepts connections counts; one still starting up or shutting down gives
    // another result.
    return PQpingParams(keywords, values, 0) == PQPING_OK;
}

void TLogDatabaseCluster::Start()
{
    // Another program may have taken the port since it was chosen: the server
    // then moves to a free one.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        // The first attempt keeps the recorded port, so at most four new ones are tried. Any
        // failure other than a port that could not be bound is passed on at once.
        if (attempt > 0)
            SetPortSetting(FreePort());
        try {
            StartOnce();
            return;
        } catch (const std::runtime_error&) {
            if (attempt + 1 == kStartAttempts
                || ReadFile(LogOf("server")).find("could not bind") == std::string::npos)
                throw;
        }
    }
}

void TLogDatabaseCluster::StartOnce()
{
    const TPath log = LogOf("server");
    if (life_ == TServerLife::OfTheUser) {
        // pg_ctl detaches the server, so it lives on after this program. With -w it returns only
        // when the server is ready or 60 seconds have passed.
        if (!Run("pg_ctl", {"start", "-D", DataFolder().Bytes(), "-l", log.Bytes(), "-w", "-t", "60", "-s"}))
            throw Failure("it did not start:\n" + ReadFile(LogOf("pg_ctl")) + ReadFile(log));
        return;
    }
    // Tuned for throw-away data: nothing waits for the disk.
    const std::vector<std::string> words{BinDir() + "/postgres", "-D", DataFolder().Bytes(), "-c", "fsync=off",
                                         "-c", "full_page_writes=off", "-c", "synchronous_commit=off",
                                         "-c", "max_connections=20", "-c", "shared_buffers=16MB"};
    const TArgv argv(words);
    // Taken before the fork so that the child can compare it with its parent: if the caller ended
    // before the child asked for the signal, the numbers differ and the child exits.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::system_error(errno, std::generic_category(), "The log database server: fork");
    if (pid == 0) {
        // The server shuts down at once when the caller ends, however it ends.
        ExecInChild(argv, log, dropPrivileges_, ownerUid_, ownerGid_, parent);
    }
    int exitStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + kReadyWithin;
    while (std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG the result is 0 while the server runs and its process number once it has
        // ended, so an early end is reported at once instead of after the full 30 seconds.
        if (waitpid(pid, &exitStatus, WNOHANG) == pid)
            throw Failure("it ended at its start (status " + std::to_string(exitStatus) + "):\n" + ReadFile(log));
        if (IsUp()) {
            // Recorded only for a server that is ready. One that misses the deadline is ended and
            // collected below, so Stop has nothing to do for it.
            serverPid_ = pid;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGQUIT);
    waitpid(pid, nullptr, 0);
    throw Failure("it did not start:\n" + ReadFile(log));
}

// Can be repeated: what exists is left alone, including the password of an existing role.
// PostgreSQL has no IF NOT EXISTS for roles or databases, hence the questions first.
void TLogDatabaseCluster::MakeRoleAndDatabase()
{
    const std::string portText = std::to_string(port_);
    const std::string& sockets = socketFolder_.Bytes();
    const char* keywords[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {sockets.c_str(), portText.c_str(), "postgres", kAdministrator, nullptr};
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(PQconnectdbParams(keywords, values, 0), PQfinish);
    if (PQstatus(admin.get()) != CONNECTION_OK)
        throw Failure(PQerrorMessage(admin.get()));
    const auto exists = [&](const char* sql) {
        std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(admin.get(), sql), PQclear);
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            throw Failure(PQerrorMessage(admin.get()));
        return PQntuples(result.get()) > 0;
    };
    // The result already has its quotes around it, so it goes into the statement as it is.
    std::unique_ptr<char, decltype(&PQfreemem)> quoted(
        PQescapeLiteral(admin.get(), password_.data(), password_.size()), PQfreemem);
    if (!quoted)
        throw Failure(PQerrorMessage(admin.get()));
    if (!exists("SELECT 1 FROM pg_roles WHERE rolname = 'logdesk'"))
        AdminExec(std::string("CREATE ROLE ") + Role + " LOGIN PASSWORD " + quoted.get(), "postgres");
    // After the role, which must exist to be named as owner.
    if (!exists("SELECT 1 FROM pg_database WHERE datname = 'logdesk'"))
        AdminExec(std::string("CREATE DATABASE ") + Database + " OWNER " + Role, "postgres");
}

// Opens a connection of its own for one statement and sends the text unchanged, so the caller must
// have quoted the values in it.
void TLogDatabaseCluster::AdminExec(const std::string& sql, const std::string& database) const
{
    const std::string& sockets = socketFolder_.Bytes();
    const std::string portText = std::to_string(port_);
    const char* keywords[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {sockets.c_str(), portText.c_str(), database.c_str(), kAdministrator, nullptr};
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdbParams(keywords, values, 0), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw Failure(PQerrorMessage(conn.get()));
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw Failure(PQerrorMessage(conn.get()));
}

void TLogDatabaseCluster::Stop()
{
    if (life_ == TServerLife::OfTheUser) {
        // The server of the recorded settings, whichever run started it.
        if (!Exists())
            return;
        // A new object knows only the constructor's choice; the recorded folder is the one to
        // remove afterwards.
        ReadSettings();
        if (ServerRuns() && !Run("pg_ctl", {"stop", "-D", DataFolder().Bytes(), "-m", "fast", "-w", "-s"}))
            throw Failure("it did not stop:\n" + ReadFile(LogOf("pg_ctl")));
        RemoveSocketFolder();
        return;
    }
    if (serverPid_ <= 0)
        return;
    kill(serverPid_, SIGINT); // fast shutdown: clients are disconnected
    const auto deadline = std::chrono::steady_clock::now() + kStopWithin;
    int status = 0;
    // Ends when the server has been collected or there is no such child. After 10 seconds SIGKILL
    // follows, and the waitpid without WNOHANG then collects it.
    while (waitpid(serverPid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(serverPid_, SIGKILL);
            waitpid(serverPid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Makes a second call return early, as when the destructor runs after an explicit Stop, and
    // keeps signals from a process that later gets the same number.
    serverPid_ = -1;
    RemoveSocketFolder();
}

void TLogDatabaseCluster::RemoveSocketFolder() const
{
    // Left as it is when something else is in it (the server of another program).
    if (!socketFolder_.empty())
        rmdir(socketFolder_.c_str());
}
